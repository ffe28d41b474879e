/*
 * Checks how the updater reads its command text and environment, and which labels and request
 * bytes it builds from them. The functions are called directly, without a window or a connection.
 * Field splitting comes first because the argument parser's results follow from its rules on empty
 * pieces. Environment variables belong to the whole process, so the test that sets them also
 * removes them.
 */
#include "UpdaterArgs.h"
#include "UpdaterOptions.h"
#include "UpdaterText.h"

#include <gtest/gtest.h>

namespace commandlinetest {

namespace {

// An empty piece is dropped when a comma follows it, but whatever stands after the last comma is
// kept even if empty. So ",,," loses three pieces and still yields one empty field.
TEST(SplitFields, DropsEmptyPiecesBeforeCommasButKeepsTheLast)
{
    EXPECT_EQ(SplitFields("a,b,c,d"), QStringList({ "a", "b", "c", "d" }));
    EXPECT_EQ(SplitFields("a,,b,c,d"), QStringList({ "a", "b", "c", "d" }));
    EXPECT_EQ(SplitFields("a,b,c,d,"), QStringList({ "a", "b", "c", "d", "" }));
    EXPECT_EQ(SplitFields(""), QStringList({ "" }));
    EXPECT_EQ(SplitFields(",,,"), QStringList({ "" }));
    EXPECT_EQ(SplitFields("abc"), QStringList({ "abc" }));
}

// With five fields the first is a token that is skipped, and the remaining four are read exactly
// as in the four-field form.
TEST(UpdaterArgs, FiveFieldsAndTheSameFourGiveTheSameValues)
{
    const QString token(61, QChar(u'T'));
    const auto five = UpdaterArgs::Parse(token + ",10.1.2.3,8001,qvledger,1002");
    const auto four = UpdaterArgs::Parse("10.1.2.3,8001,qvledger,1002");
    ASSERT_TRUE(five && four);
    for (const auto* args : { &*five, &*four }) {
        EXPECT_EQ(args->serverAddress, "10.1.2.3");
        EXPECT_EQ(args->port, "8001");
        EXPECT_EQ(args->clientFile, "qvledger");
        EXPECT_EQ(args->systemId, "1002");
    }
}

// The lines have one, three and six fields, then five with a client name that holds a path or is
// "..". The name must be a plain file name.
TEST(UpdaterArgs, RefusesWrongCountsAndUnsafeClientNames)
{
    const char* refused[] = {
        "",
        "10.1.2.3,8001,qvledger",
        "a,b,10.1.2.3,8001,qvledger,1002",
        "t,10.1.2.3,8001,../qvledger,1002",
        "t,10.1.2.3,8001,/usr/bin/qvledger,1002",
        "t,10.1.2.3,8001,sub/qvledger,1002",
        "t,10.1.2.3,8001,..,1002",
    };
    for (const char* line : refused)
        EXPECT_FALSE(UpdaterArgs::Parse(QString::fromUtf8(line))) << line;
}

TEST(UpdaterArgs, EmptyPieceIsDroppedAndTrailingCommaShiftsTheFields)
{
    // The empty piece vanishes before counting, which leaves four fields and so the form without a
    // token.
    const auto dropped = UpdaterArgs::Parse("10.1.2.3,,8001,qvledger,1002");
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->serverAddress, "10.1.2.3");
    EXPECT_EQ(dropped->systemId, "1002");

    // Five fields, the last empty: the address becomes the port text.
    const auto shifted = UpdaterArgs::Parse("10.1.2.3,8001,qvledger,1002,");
    ASSERT_TRUE(shifted);
    EXPECT_EQ(shifted->serverAddress, "8001");
    EXPECT_EQ(shifted->clientFile, "1002");
    EXPECT_EQ(shifted->systemId, "");
}

// Arguments are joined with one blank, so text split at blanks by the shell comes back as one
// line. No arguments give an empty text, which the parser refuses.
TEST(UpdaterArgs, CommandTextJoinsArgumentsWithBlanks)
{
    EXPECT_EQ(CommandTextFromArguments({}), "");
    EXPECT_EQ(CommandTextFromArguments({ "a,b", "c,d" }), "a,b c,d");
}

TEST(UpdaterOptions, TestTimingsApplyOnlyInTestMode)
{
    qputenv("QV_UPDATER_RECONNECT_MS", "50");
    qputenv("QV_UPDATER_FAIL_MOVE", "a");
    // Test mode is off although two overrides are set, so the defaults must win and no move may be
    // made to fail.
    qunsetenv("QV_UPDATER_TESTING");
    UpdaterOptions product = UpdaterOptions::FromEnvironment();
    EXPECT_EQ(product.reconnectMs, 2000);
    EXPECT_EQ(product.listRetryMs, 20000);
    EXPECT_EQ(product.filePauseMs, 500);
    EXPECT_EQ(product.relaunchDelayMs, 1000);
    EXPECT_EQ(product.deleteSelfDelayMs, 5000);
    EXPECT_FALSE(product.testing);
    EXPECT_TRUE(product.failMoveName.isEmpty());

    // The same variables now count. The list retry has no override and keeps its default of 20000.
    qputenv("QV_UPDATER_TESTING", "1");
    const UpdaterOptions testing = UpdaterOptions::FromEnvironment();
    EXPECT_EQ(testing.reconnectMs, 50);
    EXPECT_EQ(testing.listRetryMs, 20000);
    EXPECT_EQ(testing.failMoveName, "a");
    qunsetenv("QV_UPDATER_TESTING");
    qunsetenv("QV_UPDATER_RECONNECT_MS");
    qunsetenv("QV_UPDATER_FAIL_MOVE");
}

// Leading blanks are skipped and reading stops at the first character that is no digit, so "
// 42abc" gives 42. Text without a number, or with one too large for an int, gives 0.
TEST(PortFromText, ReadsLikeAtoi)
{
    EXPECT_EQ(PortFromText("8001"), 8001);
    EXPECT_EQ(PortFromText("  42abc"), 42);
    EXPECT_EQ(PortFromText("abc"), 0);
    EXPECT_EQ(PortFromText(""), 0);
    EXPECT_EQ(PortFromText("-5"), -5);
    EXPECT_EQ(PortFromText("99999999999"), 0);
}

// A unit is used only above its limit: 1024 is still shown in bytes, and 1025 is the first value
// in KB. 300000 / 1024 is 292.96875, shown rounded as 292.97.
TEST(FormatByteSize, MatchesTheThresholds)
{
    const struct {
        int32_t n;
        const char* text;
    } cases[] = {
        { 0, "0Byte" },
        { 1024, "1024Byte" },
        { 1025, "1.00KB" },
        { 1048576, "1024.00KB" },
        { 1048577, "1.00MB" },
        { 1073741824, "1024.00MB" },
        { 1073741825, "1.00GB" },
        { 300000, "292.97KB" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatByteSize(c.n), QString::fromLatin1(c.text)) << c.n;
}

// 200000 of 300000 is 66.67 percent and gives 66, so 100 appears only at the end. An empty file
// counts as complete, and a position past the end is held at 100.
TEST(ProgressPercent, TruncatesAndHandlesEmptyFiles)
{
    EXPECT_EQ(ProgressPercent(0, 1), 0);
    EXPECT_EQ(ProgressPercent(100000, 300000), 33);
    EXPECT_EQ(ProgressPercent(200000, 300000), 66);
    EXPECT_EQ(ProgressPercent(300000, 300000), 100);
    EXPECT_EQ(ProgressPercent(0, 0), 100);
    EXPECT_EQ(ProgressPercent(5, 2), 100);
}

// The bytes are compared exactly, so order matters: a QJsonObject sorts its keys and would put
// FILENAME before SYSTEMID. The offset travels as a string, not as a number.
TEST(RequestTexts, AreCompactJsonInMemberOrder)
{
    bool ok = false;
    EXPECT_EQ(FileListRequestText("1002", &ok), QByteArray(R"({"SYSTEMID":"1002"})"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(FileChunkRequestText("1002", "a.dll", 200000, &ok),
        QByteArray(R"({"SYSTEMID":"1002","FILENAME":"a.dll","FILEWRPTR":"200000"})"));
    EXPECT_TRUE(ok);
}

TEST(RequestTexts, EscapeValuesAndEncodeGbk)
{
    bool ok = false;
    EXPECT_EQ(FileListRequestText(QString::fromUtf8("10\"0\\2\n"), &ok), QByteArray(R"({"SYSTEMID":"10\"0\\2\n"})"));
    // "说明" in GBK is CB B5 C3 F7.
    const QByteArray chunk = FileChunkRequestText("1", QString::fromUtf8("说明.txt"), 0, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(chunk, QByteArray("{\"SYSTEMID\":\"1\",\"FILENAME\":\"\xCB\xB5\xC3\xF7.txt\",\"FILEWRPTR\":\"0\"}"));
    // "乗" is 81 5C in GBK: its trail byte is a backslash and must not be escaped.
    const QByteArray withTrail = FileChunkRequestText("1", QString::fromUtf8("乗"), 0, &ok);
    // Escaping has to work on characters before they become GBK; done on the bytes afterwards, it
    // would double the 5C and break the character.
    EXPECT_TRUE(withTrail.contains(QByteArray("\"\x81\x5C\"")));
    // Text without a GBK form cannot be requested.
    FileChunkRequestText("1", QString::fromUtf8("\xF0\x9F\x98\x80"), 0, &ok);
    EXPECT_FALSE(ok);
}

// The number is padded with zeros to three digits.
TEST(RequestTexts, ErrorTextsAreNumbered)
{
    EXPECT_EQ(DownloadErrorText(1), QString::fromUtf8("下载文件数据出现异常！(001)"));
    EXPECT_EQ(DownloadErrorText(5), QString::fromUtf8("下载文件数据出现异常！(005)"));
}

} // namespace

} // namespace commandlinetest
