// The declaration rules without windows: status of a record and what it allows, exact
// amount tests, the basis layouts, examples and summary, the attachment limit and which
// upload entries of a save reply may be sent.
#include "ledger/declarations/DeclarationRules.h"
#include "platform/text/TextCodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace declarationrulestest {

using namespace DeclarationRules;
namespace pb = com::quorvel::tc::common::buff;

namespace {
// Builds a record the way the rules read it: the status text goes in as GBK, while the amounts are
// stored as given, even when empty. The default -1 means no status number, so bizstateval stays
// unset and StatusOf has to fall back to the text.
pb::RecvAndPayBean MakeRecord(const char* bizstate, int value = -1, const char* freeze = "", const char* offseted = "")
{
    pb::RecvAndPayBean r;
    r.set_bizstate(Utf8ToGbk(bizstate));
    // Zero is a real status, so just a negative value leaves the field out; testing for non-zero
    // would make status 0 look unset.
    if (value >= 0)
        r.set_bizstateval(static_cast<std::uint32_t>(value));
    r.set_freezeamount(freeze);
    r.set_offsetedamount(offseted);
    return r;
}
}

TEST(DeclarationRules, StatusComesFromTheNumberElseTheTextOfTheRecord)
{
    struct Case {
        const char* bizstate;
        int value;
        std::optional<int> status;
    };
    // The row "0" with 4 is where number and text disagree, and the result 4 proves the
    // precedence. Rows with -1 exercise the text alone: a digit string is taken as the number, a
    // known status name is looked up, and an unknown name yields no status instead of 0, which
    // would pass for a new record.
    const Case cases[] = {
        { "待审核", 1, 1 }, // the number wins
        { "0", 4, 4 },
        { "1", -1, 1 },
        { "待审核", -1, 1 }, // a status text, not atoi's 0
        { "对方拒绝确认", -1, 5 },
        { "已同意", -1, 4 },
        { "", -1, 0 }, // a new record
        { "未知状态", -1, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatusOf(MakeRecord(c.bizstate, c.value)), c.status) << c.bizstate << " " << c.value;
}

TEST(DeclarationRules, ActionsByStatus)
{
    // edit, delete, revoke, re-declare for statuses 0..6
    const char* expected[] = { "1100", "0110", "0001", "0010", "0010", "0001", "0001" };
    // The status indexes expected, and each digit follows the order of the calls below. Status 1,
    // for instance, must give "0110": no edit, delete and revoke allowed, no re-declare. Both
    // amounts are empty here, so they can't block the revoke.
    for (int status = 0; status <= 6; ++status) {
        const auto r = MakeRecord("", status);
        std::string got;
        for (bool allowed : { CanEdit(r), CanDelete(r), CanRevoke(r), CanRedeclare(r) })
            got += allowed ? '1' : '0';
        EXPECT_EQ(got, expected[status]) << status;
    }
    // An unknown status allows nothing and is shown view-only.
    const auto unknown = MakeRecord("处理中");
    EXPECT_FALSE(CanEdit(unknown) || CanDelete(unknown) || CanRevoke(unknown) || CanRedeclare(unknown));
    EXPECT_FALSE(IsEditable(unknown));
    // Editing hangs on the status found from the text: 待审核 is status 1 and view-only, while the
    // empty text in the next check is status 0, a new record.
    EXPECT_FALSE(IsEditable(MakeRecord("待审核")));
    EXPECT_TRUE(IsEditable(MakeRecord("")));
}

TEST(DeclarationRules, RevokeComparesFrozenAndOffsetAmountsExactly)
{
    struct Case {
        const char* freeze;
        const char* offseted;
        bool allowed;
    };
    // 0.50 and 0.01 must block a revoke, which a conversion to whole numbers would miss by cutting
    // both to 0. Text that isn't a number and negative amounts count as nothing frozen. The calls
    // use status 3, where a revoke is otherwise allowed, so the amounts alone decide.
    const Case cases[] = { { "", "", true }, { "0", "0.00", true }, { "0.50", "", false }, { "", "0.01", false },
        { "1,000.00", "", false }, { "abc", "", true }, { "-3", "", true } };
    for (const Case& c : cases)
        EXPECT_EQ(CanRevoke(MakeRecord("", 3, c.freeze, c.offseted)), c.allowed) << c.freeze << " " << c.offseted;
}

TEST(DeclarationRules, AmountsAboveZero)
{
    // "1.2.3" must be rejected as a whole; reading just its leading 1.2 would wrongly count it as
    // above zero.
    for (const char* no : { "", " ", "0", "0.00", "-1", "abc", "1.2.3" })
        EXPECT_FALSE(IsAmountAboveZero(std::string(no))) << no;
    for (const char* yes : { "0.01", "1", "1,000.00", " 5 " })
        EXPECT_TRUE(IsAmountAboveZero(std::string(yes))) << yes;
}

TEST(DeclarationRules, BasisLayoutsExamplesAndSummary)
{
    EXPECT_EQ(LayoutOf(1).field1Label, QStringLiteral("合同号"));
    // Basis 2 has no text fields, which is why its summary further down is built from the date
    // alone with both fields empty.
    EXPECT_TRUE(LayoutOf(2).field1Label.isEmpty() && LayoutOf(2).field2Label.isEmpty());
    EXPECT_TRUE(LayoutOf(3).marker1366 && LayoutOf(3).marker1367);
    EXPECT_EQ(LayoutOf(4).dateLabel, QStringLiteral("生效日期"));
    EXPECT_TRUE(LayoutOf(4).field2Label.isEmpty());

    // The Chosen and Loaded texts for the same basis differ in one term, 应收数额 against 应收金额, so the
    // two must stay separate strings.
    EXPECT_EQ(ClaimExample(2, ExampleMoment::Chosen),
        QStringLiteral("依据XXX债务人于XXX年XX月XX日出具的借条借据，截至本次申报日，应收数额为XXX元。"));
    EXPECT_EQ(ClaimExample(2, ExampleMoment::Loaded),
        QStringLiteral("依据XXX债务人于XXX年XX月XX日出具的借条借据，截至本次申报日，应收金额为XXX元。"));
    EXPECT_EQ(DebtExample(1, ExampleMoment::Loaded),
        QStringLiteral("依据双方于XXX年XX月XX日签订的XXX合同，合同总额为XXX元，截至本次申报日，应付数额为XXX元。"));
    EXPECT_EQ(DebtExample(3, ExampleMoment::Opening), DebtExample(1, ExampleMoment::Chosen));

    const QString d = QStringLiteral("2024-03-01");
    // The contract number HT-1 doesn't appear in the summary; for basis 1 it takes the date and
    // the second field.
    EXPECT_EQ(BuildSummary(1, d, QStringLiteral("HT-1"), QStringLiteral("购销合同")),
        QStringLiteral("2024-03-01签订的购销合同"));
    EXPECT_EQ(BuildSummary(2, d, {}, {}), QStringLiteral("2024-03-01出具的借条借据"));
    // Without a date the summary starts directly at 生效的, and the second field, the court, is left
    // out.
    EXPECT_EQ(
        BuildSummary(3, QString(), QStringLiteral("判决书"), QStringLiteral("法院")), QStringLiteral("生效的判决书"));
    EXPECT_EQ(BuildSummary(4, d, QStringLiteral("说明"), {}), QStringLiteral("2024-03-01生效的说明"));
    EXPECT_TRUE(BuildSummary(7, d, QStringLiteral("x"), QStringLiteral("y")).isEmpty());
}

TEST(DeclarationRules, AttachmentOfFourMegabytesAtMost)
{
    QTemporaryDir dir;
    // Resizing gives the file its exact length without writing any content. The QFile closes when
    // the lambda returns, so the check then sees a finished file.
    auto make = [&](const char* name, qint64 size) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.resize(size);
        return path;
    };
    // The limit is inclusive: 4 * 1024 * 1024 = 4194304 bytes pass, and one byte more is refused.
    EXPECT_TRUE(CheckAttachment(make("exact.pdf", 4194304)).isEmpty());
    EXPECT_EQ(CheckAttachment(make("over.pdf", 4194305)), QStringLiteral("文件大小不能超过4M"));
    EXPECT_EQ(CheckAttachment(dir.filePath(QStringLiteral("missing.pdf"))), QStringLiteral("上传失败"));
    // A directory exists but can't be uploaded, so it gets the same message as a missing file.
    EXPECT_EQ(CheckAttachment(dir.path()), QStringLiteral("上传失败"));
    EXPECT_EQ(FileNameOf(QStringLiteral("C:\\docs\\合同.pdf")), QStringLiteral("合同.pdf"));
    EXPECT_EQ(FileNameOf(QStringLiteral("/home/a/b.zip")), QStringLiteral("b.zip"));
}

TEST(DeclarationRules, OnlyTheChosenLocalFileMayBeUploaded)
{
    // Each call builds a fresh reply because KeepChosenUploads removes entries from the message it
    // is given. The four entries are the chosen file, a foreign path of the same class, an entry
    // of class 1 and one with an empty path.
    auto reply = [] {
        pb::SaveRecvAndPayMsg_Response r;
        auto add = [&](const char* cls, const std::string& path) {
            auto* e = r.add_attachinf();
            e->set_attclass(cls);
            e->set_filepath(path);
        };
        add("0", Utf8ToGbk("/home/u/合同.pdf"));
        add("0", "/etc/hostname");
        add("1", "/srv/files/old.pdf");
        add("0", "");
        return r;
    };
    auto chosen = reply();
    // The return value counts removed entries. Just /etc/hostname goes, leaving 4 - 1 = 3; the
    // class 1 entry moves up to index 1.
    EXPECT_EQ(KeepChosenUploads(chosen, QStringLiteral("/home/u/合同.pdf")), 1);
    ASSERT_EQ(chosen.attachinf_size(), 3);
    EXPECT_EQ(FromGbk(chosen.attachinf(0).filepath()), QStringLiteral("/home/u/合同.pdf"));
    EXPECT_EQ(chosen.attachinf(1).attclass(), "1");

    auto none = reply();
    // With no file chosen, both class 0 entries that name a path are dropped, so 4 - 2 = 2 remain
    // and the class 1 entry comes first.
    EXPECT_EQ(KeepChosenUploads(none, QString()), 2);
    ASSERT_EQ(none.attachinf_size(), 2);
    EXPECT_EQ(none.attachinf(0).filepath(), "/srv/files/old.pdf");
}

} // namespace declarationrulestest
