/*
 * Checks what the program keeps on disk: ini files, the scrambled server list, user settings, the
 * choice of data folder, and the replacing and starting of the updater. Files are written as raw
 * bytes and read through the application's functions, or saved by those and read back with a new
 * load. For the server list a separate tool process does the scrambling, so the test proves that
 * tool and reader agree on format and key. Path override, updater hook, message recording and the
 * standard paths' test mode are global, so a test that sets one also resets it.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/AppPaths.h"
#include "app/IniFile.h"
#include "app/MessageBox.h"
#include "app/ServerList.h"
#include "app/Settings.h"
#include "app/UpdaterLaunch.h"
#include "platform/text/TextCodec.h"
#include "support/FileContents.h"

namespace filestest {

namespace {
// Replaces an existing file. True needs the file opened and the full length accepted; it is closed
// on return, so a read right after this sees the whole content.
bool WriteAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// String literals here are UTF-8, while the ini files hold GBK, so Chinese text has to pass
// through this on its way to a file.
QByteArray Gbk(const char* utf8)
{
    return QByteArray::fromStdString(Utf8ToGbk(utf8));
}

// A plain server list (GBK) with Chinese names.
QByteArray PlainList()
{
    // The number behind a key is the record's index, counted from 0: AddrCount=3 covers Type0 to
    // Type2.
    return Gbk("[LDGSeverAddr]\r\n"
               "CFCA=cfca-param\r\n"
               "AddrCount=3\r\n"
               "Type0=1\r\nAddr0=127.0.0.1\r\nPort0=9001\r\nName0=电信线路\r\n"
               "Type1=2\r\nAddr1=127.0.0.2\r\nPort1=9002\r\nName1=联通线路\r\n"
               "Type2=3\r\nAddr2=127.0.0.3\r\nPort2=9003\r\nName2=Backup\r\n");
}

// Returns the tool's exit code, or -1 when it has not finished within 10 seconds. A tool that
// cannot start ends up there too, since QProcess does not emit finished for it.
int RunTool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(QV_SERVERLIST_TOOL), args);
    QSignalSpy finished(&p, &QProcess::finished);
    if (!finished.wait(10000))
        return -1;
    return p.exitCode();
}
}

TEST(IniFile, ReadsLikeTheProfileFunctions)
{
    // Names are matched without case, blanks around key and value are dropped, and so is one pair
    // of quotes. Int takes the leading number, so "42abc" gives 42, and falls back to the given
    // default for a missing key. The two keys named Key stay apart by section.
    const IniFile ini = IniFile::FromBytes("; comment\r\n[Sec]\r\n  Key = \"quoted value\" \r\nNum=42abc\r\n"
                                           "Neg=-7\r\n[Other]\r\nKey=other\r\n");
    EXPECT_EQ(ini.Value("sec", "KEY"), "quoted value");
    EXPECT_EQ(ini.Int("Sec", "Num"), 42);
    EXPECT_EQ(ini.Int("Sec", "Neg"), -7);
    EXPECT_EQ(ini.Int("Sec", "Missing", 5), 5);
    EXPECT_EQ(ini.Value("Other", "Key"), "other");
    EXPECT_EQ(ini.Value("Nope", "Key", "def"), "def");
}

TEST(IniFile, WritingKeepsOtherLinesAndGbk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    ASSERT_TRUE(WriteAll(path, "; keep me\n[CONFIG]\nLoginAddrIndex=2\n"));
    IniFile ini;
    ASSERT_TRUE(ini.Load(path));
    ini.SetText("CONFIG", "LoginName", QStringLiteral("张三"));
    // A line break inside a value would start a new line in the file and so a new key; the check
    // on Injected at the end proves that it does not.
    ini.SetValue("NEW", "K", "v\r\nInjected=1");
    ASSERT_TRUE(ini.Save(path));
    const QByteArray bytes = qvtest::ReadAll(path);
    // The new key goes to the end of its own section, and the comment and the bare \n line ends
    // stay as they were.
    EXPECT_TRUE(bytes.startsWith("; keep me\n[CONFIG]\nLoginAddrIndex=2\nLoginName="));
    EXPECT_TRUE(bytes.contains(Gbk("张三")));
    // A second object, so the values come from the file and not from what was set in memory.
    IniFile back;
    ASSERT_TRUE(back.Load(path));
    EXPECT_EQ(back.Text("CONFIG", "LoginName"), QStringLiteral("张三"));
    EXPECT_FALSE(back.HasKey("NEW", "Injected"));
}

TEST(ServerList, ScrambleIsItsOwnInverseAndKeepsEveryTenthByte)
{
    const QByteArray key = AppSettings::BuiltInServerListKey();
    // The last of the ten key bytes is zero, which is why the bytes it meets stay unchanged.
    ASSERT_EQ(key.size(), 10);
    ASSERT_EQ(key[9], '\0');
    const QByteArray plain = PlainList();
    const QByteArray stored = ScrambleBytes(plain, key);
    EXPECT_NE(stored, plain);
    // The key repeats every ten bytes, so its last byte meets positions 9, 19, 29 and so on.
    for (qsizetype i = 9; i < plain.size(); i += 10)
        EXPECT_EQ(stored[i], plain[i]) << i;
    // The same call with the same key restores the text; there is no separate function for the way
    // back.
    EXPECT_EQ(ScrambleBytes(stored, key), plain);
}

TEST(ServerList, ToolRoundTripWithChineseNamesLeavesNoPlainText)
{
    QTemporaryDir dir;
    const QString plainPath = dir.filePath(QStringLiteral("plain.ini"));
    ASSERT_TRUE(WriteAll(plainPath, PlainList()));
    // A leftover under this name must be gone once the list has been read, which is checked
    // further down.
    ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral("config.tmp")), "stray plain text"));
    const QString conf = dir.filePath(QStringLiteral("qvledger.conf"));

    ASSERT_EQ(RunTool({ plainPath, conf }), 0);
    EXPECT_NE(qvtest::ReadAll(conf), PlainList());

    // The reader is given the folder, not the file, and looks for qvledger.conf in it.
    const ServerList list = ReadServerList(dir.path(), AppSettings::ServerListKey());
    ASSERT_EQ(list.records.size(), 3u);
    EXPECT_EQ(list.cfcaParam, QStringLiteral("cfca-param"));
    EXPECT_EQ(
        list.names, (QStringList { QStringLiteral("电信线路"), QStringLiteral("联通线路"), QStringLiteral("Backup") }));
    EXPECT_EQ(list.records[1].Address(), QStringLiteral("127.0.0.2"));
    EXPECT_EQ(list.records[1].PortNumber(), 9002);
    EXPECT_EQ(list.records[2].type, "3");
    // These two do not come from the text; a parsed record holds 0 and -1 in them.
    EXPECT_EQ(list.records[0].reserved0, 0);
    EXPECT_EQ(list.records[0].reserved1, -1);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("config.tmp"))));
    // Only the two files the test wrote are there: nothing plain was written.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);

    // An explicit key on both sides; the wrong key gives nothing usable.
    ASSERT_EQ(RunTool({ QStringLiteral("--key"), QStringLiteral("Abcdefgh1"), plainPath, conf }), 0);
    // The tool is given nine characters; the reader needs the full ten-byte key, so the closing
    // zero byte is added by hand.
    QByteArray other("Abcdefgh1", 9);
    other.append('\0');
    EXPECT_EQ(ReadServerList(dir.path(), other).records.size(), 3u);
    EXPECT_TRUE(ReadServerList(dir.path(), AppSettings::BuiltInServerListKey()).records.size() != 3u
        || AppSettings::ServerListKey() == other);
    // With --check the tool takes only the scrambled file; 0 means it could read it with this key.
    EXPECT_EQ(RunTool({ QStringLiteral("--key"), QStringLiteral("Abcdefgh1"), QStringLiteral("--check"), conf }), 0);
}

TEST(ServerList, CountsAndBadInput)
{
    // AddrCount beyond the entries present: records with empty fields.
    ServerList list = ParseServerList("[LDGSeverAddr]\nAddrCount=3\nAddr0=1.2.3.4\nPort0=1\nName0=A\n");
    ASSERT_EQ(list.records.size(), 3u);
    EXPECT_TRUE(list.records[2].address.empty());
    EXPECT_TRUE(list.names[2].isEmpty());
    // An empty port reads as 0, so a caller can tell that there is none.
    EXPECT_EQ(list.records[2].PortNumber(), 0);
    // A zero, negative or absent count, a count outside the section, bytes that are no ini text,
    // and an empty text all give a list without records.
    for (const char* text : { "[LDGSeverAddr]\nAddrCount=0\n", "[LDGSeverAddr]\nAddrCount=-2\n", "[LDGSeverAddr]\n",
             "AddrCount=3\n", "\x01\x02garbage\xff\xfe", "" })
        EXPECT_TRUE(ParseServerList(text).records.empty()) << text;
    // Missing file.
    QTemporaryDir dir;
    // A missing file is not an error of its own: it gives the same empty list.
    EXPECT_TRUE(ReadServerList(dir.path(), AppSettings::BuiltInServerListKey()).records.empty());
    // Truncated file: what is left parses, nothing crashes.
    const QByteArray stored = ScrambleBytes(PlainList(), AppSettings::BuiltInServerListKey());
    // Scrambling works by position from the start, so the first half can be restored without the
    // second. AddrCount stands near the top and survives, so there are still three records, the
    // last ones with empty fields.
    ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral("qvledger.conf")), stored.left(stored.size() / 2)));
    EXPECT_EQ(ReadServerList(dir.path(), AppSettings::BuiltInServerListKey()).records.size(), 3u);
}

TEST(ServerList, LongNamesAreCutAtCharacterBoundaries)
{
    const QByteArray ascii(60, 'n');
    // Fields have byte limits: 47 for a name, 15 for an address, 7 for a port, 3 for a type. The
    // Chinese name is 30 characters or 60 bytes; 47 is odd, so the cut falls back to 46 bytes.
    ServerList list = ParseServerList("[LDGSeverAddr]\nAddrCount=2\nName0=" + ascii
        + "\nName1=" + Gbk("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十")
        + "\nAddr1=123456789012345678\n" + "Port1=1234567890\nType1=12345\n");
    ASSERT_EQ(list.records.size(), 2u);
    EXPECT_EQ(list.records[0].name.size(), 47u);
    EXPECT_EQ(list.records[1].name.size(), 46u); // 23 characters of 2 bytes, none split
    EXPECT_EQ(list.names[1], QStringLiteral("一二三四五六七八九十一二三四五六七八九十一二三"));
    EXPECT_EQ(list.records[1].address, "123456789012345");
    EXPECT_EQ(list.records[1].port, "1234567");
    EXPECT_EQ(list.records[1].type, "123");
}

TEST(Settings, ReceiveQueueLimitIsWholeMebibytesWithTheDefaultForNonsense)
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings store(QStringLiteral("Quorvel"), QStringLiteral("qvledger"));
    const QString key = QStringLiteral("Network/ReceiveQueueMB");
    // The cast comes before the shift so that the limits are computed as std::size_t.
    constexpr std::size_t kMiB = std::size_t(1) << 20;
    // Starts without a stored value, so the first check sees the default. Each change is followed
    // by sync, which writes it out at once.
    store.remove(key);
    store.sync();
    EXPECT_EQ(AppSettings::ReceiveQueueLimit(), 256 * kMiB);
    // Values are whole mebibytes: "64" gives 67108864 bytes. Zero, a negative number, a word and a
    // number far too large give the default of 256, not the nearest allowed value.
    const std::pair<const char*, std::size_t> cases[] = {
        { "64", 64 * kMiB }, { "1", kMiB }, { "0", 256 * kMiB }, { "-5", 256 * kMiB }, { "lots", 256 * kMiB },
        { "99999999", 256 * kMiB } };
    for (const auto& [text, bytes] : cases) {
        store.setValue(key, QString::fromLatin1(text));
        store.sync();
        EXPECT_EQ(AppSettings::ReceiveQueueLimit(), bytes) << text;
    }
    // Leaves no value behind that a later run would read.
    store.remove(key);
    store.sync();
    QStandardPaths::setTestModeEnabled(false);
}

TEST(Settings, LoadPreselectAndSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qvconfig.conf"));
    // The file does not exist yet, so this load shows the defaults.
    UserSettings none = LoadSettings(path);
    EXPECT_TRUE(none.loginName.isEmpty());
    EXPECT_FALSE(none.rememberAccount);
    EXPECT_EQ(none.loginAddrIndex, 0);
    const QStringList names { QStringLiteral("甲"), QStringLiteral("乙") };
    EXPECT_EQ(PreselectedServerName(none, names), QStringLiteral("甲"));

    ASSERT_TRUE(WriteAll(path, Gbk("[CONFIG]\r\nLoginName=张三\r\nLoginAddrIndex=1\r\nCUSTTYPE=0\r\n")));
    UserSettings s = LoadSettings(path);
    EXPECT_EQ(s.loginName, QStringLiteral("张三"));
    // The file has no entry for this flag; it is true here because a login name is stored.
    EXPECT_TRUE(s.rememberAccount);
    EXPECT_EQ(PreselectedServerName(s, names), QStringLiteral("乙"));
    // Two names make 0 and 1 the valid indexes. Anything else selects nothing and does not fall
    // back to the first name.
    for (int bad : { 2, 5, -1 }) {
        s.loginAddrIndex = bad;
        EXPECT_TRUE(PreselectedServerName(s, names).isEmpty()) << bad;
    }

    // No login: CUSTTYPE keeps its value; not remembered: LoginName "".
    ASSERT_TRUE(SaveSettings(path, QStringLiteral("13800138000"), false, QString()));
    IniFile ini;
    ASSERT_TRUE(ini.Load(path));
    EXPECT_EQ(ini.Value("CONFIG", "LoginName"), "");
    EXPECT_EQ(ini.Value("CONFIG", "CUSTTYPE"), "0");
    // The save takes no server index, so the stored one survives, whatever the loop above put into
    // `s`.
    EXPECT_EQ(ini.Value("CONFIG", "LoginAddrIndex"), "1");

    ASSERT_TRUE(SaveSettings(path, QStringLiteral("13800138000"), true, QStringLiteral("1")));
    ASSERT_TRUE(ini.Load(path));
    EXPECT_EQ(ini.Value("CONFIG", "LoginName"), "13800138000");
    EXPECT_EQ(ini.Value("CONFIG", "CUSTTYPE"), "1");

    // The field's hint text ("请输入客户号") is never remembered, and nothing else is written.
    ASSERT_TRUE(SaveSettings(path, QStringLiteral("请输入客户号"), true, QStringLiteral("0")));
    ASSERT_TRUE(ini.Load(path));
    EXPECT_EQ(ini.Value("CONFIG", "LoginName"), "");
    // The call passed "0"; the stored "1" shows that hint text in the field keeps the type from
    // being saved too.
    EXPECT_EQ(ini.Value("CONFIG", "CUSTTYPE"), "1");
}

TEST(Paths, ReadOnlyProgramFolderUsesTheDataFolder)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("prog"));
    ASSERT_TRUE(QDir().mkpath(program));
    // A writable program folder is its own data folder, so both paths are the same here.
    AppPaths::SetOverride(program);
    EXPECT_EQ(AppPaths::DataFolder(), program);
    EXPECT_EQ(GetExeDirectory(), program + QLatin1Char('/'));
    EXPECT_EQ(GetExeDirectoryNoSlash(), program);
    // A folder nobody can write to (even root): the per-user data folder is used.
    QStandardPaths::setTestModeEnabled(true);
    AppPaths::SetOverride(QStringLiteral("/proc"));
    const QString data = AppPaths::DataFolder();
    EXPECT_NE(data, QStringLiteral("/proc"));
    EXPECT_TRUE(QFileInfo(data).isDir());
    // Just the data folder moves; the program folder still reports the override.
    EXPECT_EQ(AppPaths::ProgramFolder(), QStringLiteral("/proc"));
    QStandardPaths::setTestModeEnabled(false);
    AppPaths::SetOverride(QString());

    EXPECT_TRUE(CreateSubFolder(dir.path(), QStringLiteral("C001")));
    EXPECT_TRUE(CreateSubFolder(dir.path(), QStringLiteral("C001"))); // exists
    // One level is created at a time: a missing parent makes the call fail and is not created.
    EXPECT_FALSE(CreateSubFolder(dir.filePath(QStringLiteral("missing")), QStringLiteral("x")));
    // The name must be one plain folder name, so an empty one, the dot names and both kinds of
    // slash are refused.
    for (const char* bad : { "", ".", "..", "../x", "a/b", "a\\b" })
        EXPECT_FALSE(CreateSubFolder(dir.path(), QString::fromLatin1(bad))) << bad;
}

TEST(Updater, ApplyUpdateNeedsMoreThan1024Bytes)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("QuorvelAutoUpdate"));
    const QString pending = target + QStringLiteral(".tmp");
    ASSERT_TRUE(WriteAll(target, "old"));
    // Exactly 1024 bytes is still too small, and the old updater stays in place. One byte more,
    // below, is enough.
    ASSERT_TRUE(WriteAll(pending, QByteArray(1024, 'x')));
    EXPECT_FALSE(ApplyUpdaterUpdate(dir.path()));
    EXPECT_EQ(qvtest::ReadAll(target), QByteArray("old"));
    ASSERT_TRUE(WriteAll(pending, QByteArray(1025, 'y')));
    EXPECT_TRUE(ApplyUpdaterUpdate(dir.path()));
    EXPECT_EQ(qvtest::ReadAll(target), QByteArray(1025, 'y'));
    // The pending file is used up by the update, which is why the last call returns false.
    EXPECT_FALSE(QFile::exists(pending));
    // WriteAll creates files without the execute permission, so the update itself must have set
    // it.
    EXPECT_TRUE(QFileInfo(target).isExecutable());
    EXPECT_FALSE(ApplyUpdaterUpdate(dir.path())); // nothing pending
}

TEST(Updater, LaunchPassesFiveFieldsWithoutShell)
{
    QTemporaryDir dir;
    AppPaths::SetOverride(dir.path());
    QString program, folder;
    QStringList args;
    // Keeps the three values a real start would get: program, arguments, working folder.
    SetUpdaterStartHook([&](const QString& p, const QStringList& a, const QString& w) {
        program = p;
        args = a;
        folder = w;
        return true;
    });
    const QString token = AppSettings::UpdaterLaunchToken();
    EXPECT_EQ(token.size(), 61);
    // The caller supplies token, address and port; the launch appends the program's file name,
    // without its folder, and "1002".
    UpdaterLaunchResult r = LaunchUpdater(token + QStringLiteral(",127.0.0.1,9100"));
    EXPECT_TRUE(r.started);
    EXPECT_EQ(program, dir.filePath(QStringLiteral("QuorvelAutoUpdate")));
    EXPECT_EQ(folder, dir.path());
    // A single list entry, so the whole text reaches the updater as one argument without a shell
    // splitting it.
    ASSERT_EQ(args.size(), 1);
    const QStringList fields = args[0].split(QLatin1Char(','));
    ASSERT_EQ(fields.size(), 5);
    EXPECT_EQ(fields[0], token);
    EXPECT_EQ(fields[1], QStringLiteral("127.0.0.1"));
    EXPECT_EQ(fields[2], QStringLiteral("9100"));
    EXPECT_EQ(fields[3], QFileInfo(AppPaths::ProgramFile()).fileName());
    EXPECT_EQ(fields[4], QStringLiteral("1002"));

    // Cannot start: the user is told.
    MessageBoxHook::Enable();
    MessageBoxHook::Clear();
    // Replaces the recording hook with one that reports a failed start, which must lead to exactly
    // one message.
    SetUpdaterStartHook([](const QString&, const QStringList&, const QString&) { return false; });
    r = LaunchUpdater(token + QStringLiteral(",127.0.0.1,9100"));
    EXPECT_FALSE(r.started);
    ASSERT_EQ(MessageBoxHook::Records().size(), 1u);
    EXPECT_EQ(MessageBoxHook::Records()[0].text, QStringLiteral("升级程序启动失败，请重新安装客户端！"));
    MessageBoxHook::Clear();
    MessageBoxHook::Enable(false);
    SetUpdaterStartHook(nullptr);

    // No hook, no updater file: a real start fails and is reported.
    MessageBoxHook::Enable();
    // The hook is gone, so this tries to start a process. The temporary folder holds no updater,
    // so the start fails and is reported in the same way.
    EXPECT_FALSE(LaunchUpdater(token + QStringLiteral(",127.0.0.1,9100")).started);
    EXPECT_EQ(MessageBoxHook::Records().size(), 1u);
    MessageBoxHook::Clear();
    MessageBoxHook::Enable(false);
    AppPaths::SetOverride(QString());
}

} // namespace filestest
