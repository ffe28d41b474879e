// Flows of the real QuorvelAutoUpdate program against the fake update server.
// Each test copies the program into a fresh folder with a stand-in client
// (a shell script that records its start) and runs it offscreen with the
// test timings (QV_UPDATER_TESTING=1).
#include "FakeUpdateServer.h"
#include "UpdFrame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <sys/stat.h>

namespace updaterflowtest {

using namespace UpdFrame;

namespace {

const QString kUpdater = QStringLiteral("QuorvelAutoUpdate");
const QString kClient = QStringLiteral("client.sh");

// The same seed gives the same bytes on every run, so a failure can be repeated. Varied content
// also makes a lost, doubled or misplaced chunk show up in a plain comparison.
QByteArray RandomBytes(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = static_cast<char>(random.bounded(256));
    return data;
}

// Each start appends one line with the tag and the number of arguments. A record of exactly "old
// 0\n" therefore means that the old script ran once, without arguments; a second start would add a
// second line.
QByteArray ClientScript(const char* tag)
{
    return QByteArray("#!/bin/sh\necho \"") + tag + " $#\" >> \"$(dirname \"$0\")/launched.txt\"\n";
}

// The number is padded with zeros to three digits, so Err(5) ends in (005).
QString Err(int n)
{
    return QStringLiteral("STATUS 下载文件数据出现异常！(%1)").arg(n, 3, 10, QLatin1Char('0'));
}

// Fixture that owns one folder, one updater process and its collected output. A test writes the
// files, starts a server, calls StartAgainst() or Start(), waits with WaitFinished() or
// WaitOutput(), and then compares the folder, the output lines and the requests the server saw.
class UpdaterFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Resolves symbolic links in the temporary path, because tests compare Path() literally
        // with a path the program prints and pass it to DELETESELF.
        folder = QFileInfo(dir.path()).canonicalFilePath();
        ASSERT_TRUE(QFile::copy(QStringLiteral(QV_UPDATER_BINARY), Path(kUpdater)));
        Write(kClient, ClientScript("old"), 0755);
    }

    void TearDown() override
    {
        // A test that stops at a failed ASSERT can leave the program running. It has to end before
        // the folder is removed.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
        if (HasFailure()) {
            std::fprintf(stderr, "--- updater stdout ---\n%s\n--- updater stderr (tail) ---\n%s\n", output.constData(),
                errors.right(4000).constData());
        }
    }

    QString Path(const QString& name) const { return folder + u'/' + name; }

    // The mode is set with chmod, so the umask has no influence on it. A failed ASSERT in here
    // returns from Write() only; the calling test goes on and is reported as failed.
    void Write(const QString& name, const QByteArray& data, mode_t mode = 0644)
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(data);
        file.close();
        ASSERT_EQ(::chmod(QFile::encodeName(Path(name)).constData(), mode), 0);
    }

    // The marker keeps a missing file apart from an empty one, which the check of empty.dat
    // depends on.
    QByteArray Read(const QString& name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    mode_t Mode(const QString& name) const
    {
        // The structure starts zeroed, so a file that cannot be examined yields mode 0, which
        // matches none of the expected modes.
        struct stat st { };
        ::stat(QFile::encodeName(Path(name)).constData(), &st);
        return st.st_mode & 0777;
    }

    // Lists everything in the folder except the updater itself and the start record, hidden
    // entries and directories included. Comparing the whole list is how tests notice a leftover
    // .tmp or .bak file; only exact names are taken out, so the updater's own .bak would still
    // show.
    QStringList Entries() const
    {
        QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        entries.removeAll(kUpdater);
        entries.removeAll(QStringLiteral("launched.txt"));
        entries.sort();
        return entries;
    }

    QProcessEnvironment Environment(const QStringList& extra) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A value inherited from the caller's environment would make moves fail in tests that
        // expect them to work.
        env.remove(QStringLiteral("QV_UPDATER_FAIL_MOVE"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QV_UPDATER_TESTING"), QStringLiteral("1"));
        env.insert(QStringLiteral("QV_UPDATER_RECONNECT_MS"), QStringLiteral("50"));
        env.insert(QStringLiteral("QV_UPDATER_FILE_PAUSE_MS"), QStringLiteral("0"));
        env.insert(QStringLiteral("QV_UPDATER_RELAUNCH_DELAY_MS"), QStringLiteral("0"));
        env.insert(QStringLiteral("QV_UPDATER_DELETESELF_DELAY_MS"), QStringLiteral("0"));
        // The extra pairs come last, so they override the defaults above. Only the first equals
        // sign splits a pair: "A=b=c" sets A to "b=c".
        for (const QString& pair : extra)
            env.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
        return env;
    }

    // The output slots are connected before the process starts, so that no early output is missed.
    // The working directory is the test folder, not the folder the tests run in.
    void Start(const QStringList& arguments, const QStringList& extraEnv = {})
    {
        process.setProcessEnvironment(Environment(extraEnv));
        process.setWorkingDirectory(folder);
        QObject::connect(
            &process, &QProcess::readyReadStandardOutput, [this] { output += process.readAllStandardOutput(); });
        QObject::connect(
            &process, &QProcess::readyReadStandardError, [this] { errors += process.readAllStandardError(); });
        process.start(Path(kUpdater), arguments);
        ASSERT_TRUE(process.waitForStarted(5000));
    }

    void StartAgainst(const FakeUpdateServer& server, const QStringList& extraEnv = {},
        const QString& systemId = QStringLiteral("1002"))
    {
        Start({ QStringLiteral("TOKEN,127.0.0.1,%1,%2,%3").arg(server.Port()).arg(kClient, systemId) }, extraEnv);
    }

    // Runs the program once per argument list, all at the same time, and
    // returns what each wrote to standard output (trimmed) once all ended.
    QStringList RunAll(const QList<QStringList>& argumentLists)
    {
        // QProcess can be neither copied nor moved, so the vector holds pointers. Every run is
        // started before the first wait, and the outputs are collected in the order of the
        // argument lists, whichever run ends first.
        std::vector<std::unique_ptr<QProcess>> runs;
        for (const QStringList& arguments : argumentLists) {
            auto run = std::make_unique<QProcess>();
            run->setProcessEnvironment(Environment({}));
            run->setWorkingDirectory(folder);
            run->start(Path(kUpdater), arguments);
            runs.push_back(std::move(run));
        }
        QStringList outputs;
        for (const auto& run : runs) {
            EXPECT_TRUE(run->waitForFinished(60000));
            EXPECT_EQ(run->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(run->exitCode(), 0);
            outputs.append(QString::fromUtf8(run->readAllStandardOutput()).trimmed());
        }
        return outputs;
    }

    // Waits by running this thread's event loop, which process.waitForFinished() would block. The
    // output slots, and any other object living on this thread, go on working meanwhile.
    bool WaitFinished(int ms = 60000)
    {
        return QTest::qWaitFor([this] { return process.state() == QProcess::NotRunning; }, ms);
    }

    // Compares whole lines, not parts of lines, and gives up after ms milliseconds.
    bool WaitOutput(const QString& line, int ms = 60000)
    {
        return QTest::qWaitFor([&] { return Lines().contains(line); }, ms);
    }

    QStringList Lines() const { return QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts); }

    int Count(const QString& line) const { return static_cast<int>(Lines().count(line)); }

    // The stand-in client's start records, once they are there.
    QByteArray Launched(int ms = 30000)
    {
        // The client may write its record only after the updater has ended, hence the polling. The
        // size is tested rather than the existence, because the shell creates the file before echo
        // writes to it.
        if (!QTest::qWaitFor([this] { return QFile(Path("launched.txt")).size() > 0; }, ms))
            return QByteArray("<client not started>");
        return Read(QStringLiteral("launched.txt"));
    }

    // Declared before process, so it is destroyed after it: the folder is removed only once the
    // process object is gone.
    QTemporaryDir dir;
    QString folder;
    QProcess process;
    QByteArray output;
    QByteArray errors;
};

TEST_F(UpdaterFlow, BringsTheFolderToTheListedFilesAndStartsTheNewClient)
{
    const QByteArray big = RandomBytes(300000, 1);
    Write("a.bin", "old a");
    Write("keep.txt", "untouched");
    FakeUpdateServer::Script script;
    script.files = { { "a.bin", big }, { "empty.dat", {} }, { kClient, ClientScript("new") } };
    // The 300000 bytes of a.bin need three requests at this size.
    script.chunkSize = 100000;
    // A frame of a type nobody asked for arrives first and is ignored.
    FakeUpdateServer probe(script);
    // The probe is never started; it only builds the frame. The type 999 is neither of the two
    // reply types the updater requests.
    script.greeting = probe.ReplyFrames(999, "ignore me").first();
    FakeUpdateServer server(script);
    ASSERT_TRUE(server.Start());

    StartAgainst(server);
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(Lines().contains("DONE 1"));
    EXPECT_TRUE(Lines().contains("RELAUNCH " + Path(kClient) + " ok"));

    EXPECT_EQ(Read("a.bin"), big);
    EXPECT_EQ(Read("empty.dat"), QByteArray());
    EXPECT_EQ(Read(kClient), ClientScript("new"));
    EXPECT_EQ(Mode(kClient), 0755u); // still a program
    EXPECT_EQ(Read("keep.txt"), "untouched");
    EXPECT_EQ(Entries(), QStringList({ "a.bin", kClient, "empty.dat", "keep.txt" }));
    EXPECT_EQ(Launched(), "new 0\n");

    // The exact request bytes, the offsets asked for, one connection.
    ASSERT_GE(server.Requests().size(), 2);
    EXPECT_EQ(
        server.Requests()[0].frame, FakeUpdateServer::ExpectedRequestFrame(kFileListType, R"({"SYSTEMID":"1002"})"));
    EXPECT_EQ(server.Requests()[2].frame,
        FakeUpdateServer::ExpectedRequestFrame(
            kFileChunkType, R"({"SYSTEMID":"1002","FILENAME":"a.bin","FILEWRPTR":"100000"})"));
    // Each offset is the number of bytes already received, and no chunk is asked for twice. An
    // empty file still takes one request, at offset 0.
    EXPECT_EQ(server.OffsetsFor("a.bin"), QList<qint64>({ 0, 100000, 200000 }));
    EXPECT_EQ(server.OffsetsFor("empty.dat"), QList<qint64>({ 0 }));
    EXPECT_EQ(server.OffsetsFor(kClient), QList<qint64>({ 0 }));
    EXPECT_EQ(server.ListRequests(), 1);
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_EQ(server.MalformedFrames(), 0);
    // mid() returns an empty list when there was no output, so the comparison fails instead of
    // reading past the end.
    EXPECT_EQ(Lines().mid(0, 1), QStringList({ "FILE a.bin" }));
}

// One way of cutting up the replies. The chunk size is not listed because the test derives it from
// fileSize.
struct Delivery {
    const char* name;
    int fragmentSize;
    FakeUpdateServer::Order order;
    bool byteByByte;
    int fileSize;
};

// GoogleTest finds this overload through the parameter's type and prints the case name in failure
// messages instead of the raw bytes of the structure.
void PrintTo(const Delivery& d, std::ostream* os)
{
    *os << d.name;
}

class UpdaterDelivery : public UpdaterFlow, public ::testing::WithParamInterface<Delivery> { };

TEST_P(UpdaterDelivery, FilesArriveWholeHoweverTheRepliesAreCut)
{
    const Delivery d = GetParam();
    const QByteArray data = RandomBytes(d.fileSize, 2);
    FakeUpdateServer::Script script;
    script.files = { { "x.bin", data }, { "y.txt", "why" } };
    // Just over half the file, so two requests are enough: 9000 bytes are fetched as 4501 from
    // offset 0 and 4499 from offset 4501.
    script.chunkSize = d.fileSize / 2 + 1;
    script.fragmentSize = d.fragmentSize;
    script.fragmentOrder = d.order;
    script.byteByByte = d.byteByByte;
    FakeUpdateServer server(script);
    ASSERT_TRUE(server.Start());
    StartAgainst(server);
    ASSERT_TRUE(WaitFinished());
    EXPECT_TRUE(Lines().contains("DONE 1"));
    EXPECT_EQ(Read("x.bin"), data);
    EXPECT_EQ(Read("y.txt"), "why");
    EXPECT_EQ(server.OffsetsFor("x.bin"), QList<qint64>({ 0, script.chunkSize }));
    EXPECT_EQ(server.Connections(), 1);
}

// With 9000 bytes and a fragment size of 1000, the first chunk of 4501 bytes takes at least five
// fragments, so the order really matters. The byte-by-byte cases use smaller files. The last
// argument turns the case name into part of the test name, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cuts, UpdaterDelivery,
    ::testing::Values(Delivery { "Fragments", 1000, FakeUpdateServer::Order::Ascending, false, 9000 },
        Delivery { "FragmentsBackwards", 1000, FakeUpdateServer::Order::Descending, false, 9000 },
        Delivery { "FragmentsShuffled", 777, FakeUpdateServer::Order::Shuffled, false, 9000 },
        Delivery { "LargeChunksInMaximalFragments", 0, FakeUpdateServer::Order::Shuffled, false, 700000 },
        Delivery { "ByteByByte", 0, FakeUpdateServer::Order::Ascending, true, 3000 },
        Delivery { "ByteByByteFragments", 500, FakeUpdateServer::Order::Shuffled, true, 3000 }),
    [](const auto& info) { return std::string(info.param.name); });

// The sets hold positions of chunk requests, counted from 0 over the whole run; repeated requests
// count too, and a reconnect does not restart the count.
struct Interruption {
    const char* name;
    QSet<int> dropAt;
    QSet<int> halfFrameThenDropAt;
    QSet<int> badLengthAt;
    QList<qint64> offsets;
    int connections;
};

void PrintTo(const Interruption& i, std::ostream* os)
{
    *os << i.name;
}

class UpdaterInterruption : public UpdaterFlow, public ::testing::WithParamInterface<Interruption> { };

TEST_P(UpdaterInterruption, ReconnectsAndResumesTheFileAtItsOffset)
{
    const Interruption& i = GetParam();
    const QByteArray data = RandomBytes(300000, 3);
    FakeUpdateServer::Script script;
    script.files = { { "a.bin", data } };
    script.dropAtChunk = i.dropAt;
    script.halfFrameThenDropAtChunk = i.halfFrameThenDropAt;
    script.badLengthAtChunk = i.badLengthAt;
    FakeUpdateServer server(script);
    ASSERT_TRUE(server.Start());
    StartAgainst(server);
    ASSERT_TRUE(WaitFinished());
    EXPECT_TRUE(Lines().contains("DONE 1"));
    EXPECT_EQ(Read("a.bin"), data);
    EXPECT_EQ(server.OffsetsFor("a.bin"), i.offsets);
    EXPECT_EQ(server.Connections(), i.connections);
    // The file list is kept across reconnects; only the interrupted chunk is requested again.
    EXPECT_EQ(server.ListRequests(), 1);
}

// In the first case request 0 is answered, request 1 at 100000 is dropped and repeated as request
// 2, and request 3 at 200000 breaks off in the middle of a frame and is repeated as request 4. Two
// losses make three connections. In the second case a bad length word has the same effect as a
// lost connection.
INSTANTIATE_TEST_SUITE_P(Drops, UpdaterInterruption,
    ::testing::Values(
        Interruption { "DroppedBeforeAndDuringReplies", { 1 }, { 3 }, {}, { 0, 100000, 100000, 200000, 200000 }, 3 },
        Interruption { "BadLengthWord", {}, {}, { 1 }, { 0, 100000, 100000, 200000 }, 2 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdaterFlow, FailedMoveRestoresEveryFileAndStartsTheOldClient)
{
    Write("a", "old a");
    Write("b", "old b");
    Write("c", "old c");
    FakeUpdateServer::Script script;
    script.files = { { "a", "new a" }, { "b", "new b" }, { "c", "new c" }, { "d", "new d" } };
    FakeUpdateServer server(script);
    ASSERT_TRUE(server.Start());
    // Only the move of "b" is made to fail, with files listed on both sides of it. The checks
    // cover the old contents and the full listing, so a .bak or .tmp file left by the rollback
    // would fail the test as well.
    StartAgainst(server, { "QV_UPDATER_FAIL_MOVE=b" });
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(Count(Err(5)), 1);
    EXPECT_TRUE(Lines().contains("DONE 0"));
    EXPECT_EQ(Read("a"), "old a");
    EXPECT_EQ(Read("b"), "old b");
    EXPECT_EQ(Read("c"), "old c");
    EXPECT_EQ(Entries(), QStringList({ "a", "b", "c", kClient })); // "d" had no predecessor
    EXPECT_EQ(Launched(), "old 0\n");
}

TEST_F(UpdaterFlow, FailedBackupLeavesEverythingAsItWas)
{
    Write("a", "old a");
    Write("b", "old b");
    // A directory that is not empty can be neither deleted as a file nor replaced by a rename, so
    // "b" cannot be backed up under this name.
    ASSERT_TRUE(QDir(folder).mkpath("b.bak/in-the-way"));
    FakeUpdateServer::Script script;
    script.files = { { "a", "new a" }, { "b", "new b" } };
    FakeUpdateServer server(script);
    ASSERT_TRUE(server.Start());
    StartAgainst(server);
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(Count(Err(5)), 1);
    EXPECT_TRUE(Lines().contains("DONE 0"));
    EXPECT_EQ(Read("a"), "old a");
    EXPECT_EQ(Read("b"), "old b");
    EXPECT_EQ(Entries(), QStringList({ "a", "b", "b.bak", kClient }));
}

TEST_F(UpdaterFlow, HostileNamesAreRefusedUntilAUsableListComes)
{
    QTemporaryDir elsewhere;
    // A random name ensures that a file left in the parent folder by another run is not mistaken
    // for one written by this run.
    const QString token = QString::number(QRandomGenerator::global()->generate());
    const QString outside = "evil-" + token + ".txt";
    // Each entry is a complete list reply, not a single name. The two with a comma hold names that
    // are fine alone but collide together: good.txt is downloaded to good.txt.tmp and its old
    // version is kept as good.txt.bak, so neither may be listed beside it.
    const QStringList hostile = {
        "../" + outside,
        elsewhere.filePath(outside),
        "sub/" + outside,
        "sub\\" + outside,
        ".",
        "..",
        "good.txt,good.txt.tmp",
        "good.txt.bak,good.txt",
        "C:" + outside,
        "evil\n" + outside,
    };
    FakeUpdateServer::Script script;
    script.files = { { "good.txt", "good" } };
    script.listReplies = hostile;
    script.listReplies.append("good.txt");
    FakeUpdateServer server(script);
    ASSERT_TRUE(server.Start());
    StartAgainst(server, { "QV_UPDATER_LIST_RETRY_MS=100" });
    ASSERT_TRUE(WaitFinished());
    // One error for each of the ten hostile replies. A list with one bad name is refused as a
    // whole, which is why good.txt is requested only once, after the last reply.
    EXPECT_EQ(Count(Err(3)), hostile.size());
    // Asked again after each refusal (a slow reply may add a request).
    EXPECT_GE(server.ListRequests(), hostile.size() + 1);
    EXPECT_EQ(server.ChunkRequests(), (QList<QPair<QString, qint64>>({ { "good.txt", 0 } })));
    EXPECT_EQ(Read("good.txt"), "good");
    EXPECT_EQ(Entries(), QStringList({ kClient, "good.txt" }));
    EXPECT_FALSE(QFile::exists(QFileInfo(folder).absolutePath() + u'/' + outside));
    EXPECT_FALSE(QFile::exists(elsewhere.filePath(outside)));
}

TEST_F(UpdaterFlow, ErrorAndEmptyListsAreAskedAgainAndRepeatsDropped)
{
    FakeUpdateServer::Script script;
    script.files = { { "a.txt", "A" }, { "b.txt", "B" } };
    // The first reply is an error object and gives 002; the next two contain no names and give
    // 003. In the fourth, the empty fields and the second a.txt are dropped, which leaves one
    // request each for a.txt and b.txt.
    script.listReplies = { "{\"status\":\"1\",\"msg\":\"busy\"}", "", ",,,", "a.txt,,a.txt,b.txt," };
    FakeUpdateServer server(script);
    ASSERT_TRUE(server.Start());
    StartAgainst(server, { "QV_UPDATER_LIST_RETRY_MS=100" });
    ASSERT_TRUE(WaitFinished());
    const QStringList statuses = Lines().filter(QRegularExpression("^STATUS "));
    EXPECT_EQ(statuses, QStringList({ Err(2), Err(3), Err(3) }));
    EXPECT_EQ(server.ChunkRequests(), (QList<QPair<QString, qint64>>({ { "a.txt", 0 }, { "b.txt", 0 } })));
    EXPECT_EQ(Read("a.txt"), "A");
    EXPECT_EQ(Read("b.txt"), "B");
}

struct BadChunk {
    const char* name;
    QByteArray payload;
};

void PrintTo(const BadChunk& c, std::ostream* os)
{
    *os << c.name;
}

class UpdaterBadChunk : public UpdaterFlow, public ::testing::WithParamInterface<BadChunk> { };

TEST_P(UpdaterBadChunk, EndsTheRunCleanlyWithError004)
{
    Write("a.bin", "old a");
    const QByteArray payload = GetParam().payload;
    FakeUpdateServer::Script script;
    script.files = { { "a.bin", RandomBytes(1000, 5) }, { "b.bin", "b" } };
    script.chunkSize = 400;
    // The first 400 bytes of a.bin arrive normally and only the request at offset 400 gets the bad
    // payload, so the run fails with a partly written temporary file that has to be gone
    // afterwards. The payload is captured by value, so the function does not depend on a local
    // variable.
    script.chunkOverride = [payload](const QString& name, qint64 offset) -> std::optional<QByteArray> {
        if (name == "a.bin" && offset == 400)
            return payload;
        return std::nullopt;
    };
    FakeUpdateServer server(script);
    ASSERT_TRUE(server.Start());
    StartAgainst(server);
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(Count(Err(4)), 1);
    EXPECT_TRUE(Lines().contains("DONE 0"));
    EXPECT_EQ(Read("a.bin"), "old a");
    EXPECT_EQ(Entries(), QStringList({ "a.bin", kClient }));
    EXPECT_EQ(server.OffsetsFor("a.bin"), QList<qint64>({ 0, 400 }));
    // The first bad chunk ends the whole run: the next file is not even requested, and the failed
    // chunk is not tried again.
    EXPECT_TRUE(server.OffsetsFor("b.bin").isEmpty());
    EXPECT_EQ(Launched(), "old 0\n");
}

// Two bytes are too few to hold the file size. 700 bytes at offset 400 would reach 1100 in a file
// of 1000. A size of -1 is impossible. A chunk without data would leave the offset at 400, and the
// same request would be repeated without end.
INSTANTIATE_TEST_SUITE_P(Chunks, UpdaterBadChunk,
    ::testing::Values(BadChunk { "NoFileSize", QByteArray("\x01\x02", 2) },
        BadChunk { "MoreThanTheFile", FakeUpdateServer::ChunkPayload(1000, QByteArray(700, 'x')) },
        BadChunk { "NegativeSize", FakeUpdateServer::ChunkPayload(-1, QByteArray(10, 'x')) },
        BadChunk { "NoProgress", FakeUpdateServer::ChunkPayload(1000, QByteArray()) }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdaterFlow, TemporaryFileThatCannotBeMadeStopsTheRunWithError001)
{
    Write("first.txt", "old first");
    // A directory in this place cannot be opened as a file, so the temporary file for second.txt
    // cannot be created. The first file has been downloaded by then, which shows that a complete
    // download is not installed on its own.
    ASSERT_TRUE(QDir(folder).mkpath("second.txt.tmp/in-the-way"));
    FakeUpdateServer::Script script;
    script.files = { { "first.txt", "new first" }, { "second.txt", "new second" } };
    FakeUpdateServer server(script);
    ASSERT_TRUE(server.Start());
    StartAgainst(server);
    ASSERT_TRUE(WaitOutput(Err(1)));
    // Nothing is installed and the client is not started; the window stays.
    EXPECT_FALSE(process.waitForFinished(300));
    EXPECT_EQ(Read("first.txt"), "old first");
    EXPECT_EQ(server.ChunkRequests(), (QList<QPair<QString, qint64>>({ { "first.txt", 0 } })));
    // The program does not end by itself after this error, so the test ends it. The listing below
    // shows that first.txt.tmp is removed on the way out, while the blocking directory stays.
    process.terminate();
    ASSERT_TRUE(WaitFinished());
    EXPECT_FALSE(Lines().contains("DONE 0"));
    EXPECT_EQ(Entries(), QStringList({ kClient, "first.txt", "second.txt.tmp" }));
    EXPECT_FALSE(QFile::exists(Path("launched.txt")));
}

TEST_F(UpdaterFlow, RequestValuesAreEscapedAndNamesSentInGbk)
{
    const QString name = QString::fromUtf8("说明.txt");
    FakeUpdateServer::Script script;
    script.files = { { name, "readme" } };
    FakeUpdateServer server(script);
    ASSERT_TRUE(server.Start());
    // The system id contains a double quote, which would end the JSON string early if it were sent
    // without a backslash.
    StartAgainst(server, {}, QStringLiteral("10\"02"));
    ASSERT_TRUE(WaitFinished());
    EXPECT_TRUE(Lines().contains("DONE 1"));
    EXPECT_EQ(Read(name), "readme");
    ASSERT_EQ(server.Requests().size(), 2);
    EXPECT_EQ(server.Requests()[0].payload, QByteArray(R"({"SYSTEMID":"10\"02"})"));
    // The two Chinese characters take two bytes each in GBK, CB B5 and C3 F7; in UTF-8 they would
    // take three each. On disk the file still has its Unicode name.
    EXPECT_EQ(server.Requests()[1].payload,
        QByteArray("{\"SYSTEMID\":\"10\\\"02\",\"FILENAME\":\"\xCB\xB5\xC3\xF7.txt\",\"FILEWRPTR\":\"0\"}"));
}

TEST_F(UpdaterFlow, QuittingDuringTheDownloadLeavesNoTemporaryFile)
{
    Write("a.bin", "old a");
    FakeUpdateServer::Script script;
    script.files = { { "a.bin", RandomBytes(300000, 6) } };
    // The second chunk request is never answered, so the download stands still with its temporary
    // file in place and the program can be stopped at a known point.
    script.silentAtChunk = { 1 };
    FakeUpdateServer server(script);
    ASSERT_TRUE(server.Start());
    StartAgainst(server);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.ChunkRequests().size() == 2; }, 60000));
    // Without this check the test would also pass if there had never been a temporary file to
    // remove.
    ASSERT_TRUE(QFile::exists(Path("a.bin.tmp")));
    process.terminate();
    ASSERT_TRUE(WaitFinished());
    EXPECT_TRUE(Lines().contains("QUIT"));
    EXPECT_EQ(Read("a.bin"), "old a");
    EXPECT_EQ(Entries(), QStringList({ "a.bin", kClient }));
    EXPECT_FALSE(QFile::exists(Path("launched.txt")));
}

TEST_F(UpdaterFlow, ReplacesItselfAndTheNewCopyDeletesTheOldImage)
{
    QFile self(QStringLiteral(QV_UPDATER_BINARY));
    ASSERT_TRUE(self.open(QIODevice::ReadOnly));
    const QByteArray image = self.readAll();
    Write("x.txt", "old x");
    FakeUpdateServer::Script script;
    // The update contains the updater's own binary, so the program has to replace the file it is
    // running from. The content is identical, so the new copy can run and Read() can compare it.
    script.files = { { kUpdater, image }, { "x.txt", "new x" } };
    script.chunkSize = 1000000;
    FakeUpdateServer server(script);
    ASSERT_TRUE(server.Start());
    StartAgainst(server);
    ASSERT_TRUE(WaitFinished(120000));
    EXPECT_TRUE(Lines().contains("DONE 1"));
    EXPECT_EQ(Read("x.txt"), "new x");
    EXPECT_EQ(Launched(), "old 0\n");
    // The new copy waits for this process to end, then removes the old image.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(Path(kUpdater + ".bak")); }, 60000));
    EXPECT_EQ(Read(kUpdater), image);
    // The downloaded copy must be executable by its owner, or it could not be started to remove
    // the old image.
    EXPECT_EQ(Mode(kUpdater) & 0100, 0100u);
    EXPECT_EQ(Entries(), QStringList({ kClient, "x.txt" }));
}

TEST_F(UpdaterFlow, DeleteSelfRemovesOnlyItsOwnBackupAfterTheOldProcessEnded)
{
    QTemporaryDir elsewhere;
    const QString foreign = elsewhere.filePath(kUpdater + ".bak");
    {
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("foreign");
    }
    Write(kUpdater + ".bak", "old image");
    QProcess old;
    // With no arguments, cat runs until its standard input closes. That gives the test a real
    // process id and control over when the process ends.
    old.start(QStringLiteral("cat"), {});
    ASSERT_TRUE(old.waitForStarted(5000));
    const QString pid = QString::number(old.processId());

    const QString refused = QStringLiteral("DELETESELF refused: not the own backup");
    const QString badPid = QStringLiteral("DELETESELF refused: process id");
    const QString backup = Path(kUpdater + ".bak");
    // The first five have a valid process id but a wrong path: a file of the same name in another
    // folder, a different file, a relative path, and two other spellings of the right path. The
    // path is compared as written, so even those that lead to the right file are refused. The next
    // two have the right path but a process id that is not accepted.
    const QStringList outputs = RunAll({
        { "DELETESELF", pid, foreign }, { "DELETESELF", pid, Path(kClient) }, { "DELETESELF", pid, kUpdater + ".bak" },
        { "DELETESELF", pid, folder + "/./" + kUpdater + ".bak" },
        { "DELETESELF", pid, folder + "/sub/../" + kUpdater + ".bak" }, { "DELETESELF", "1", backup },
        { "DELETESELF", "x", backup },
        { "deleteself", pid, backup }, // not the keyword: an ordinary (incomplete) command line
    });
    EXPECT_EQ(outputs,
        QStringList({ refused, refused, refused, refused, refused, badPid, badPid,
            QString::fromUtf8("MESSAGEBOX 错误: 信息不全,升级失败") }));
    EXPECT_EQ(Read(kUpdater + ".bak"), "old image");
    EXPECT_EQ(Read(kClient), ClientScript("old"));
    QFile foreignFile(foreign);
    EXPECT_TRUE(foreignFile.exists());

    // The right path: it waits while the old process runs ...
    Start({ "DELETESELF", pid, Path(kUpdater + ".bak") });
    EXPECT_FALSE(process.waitForFinished(300));
    EXPECT_TRUE(QFile::exists(Path(kUpdater + ".bak")));
    // ... and deletes the backup once it has ended.
    old.closeWriteChannel();
    ASSERT_TRUE(old.waitForFinished(30000));
    ASSERT_TRUE(WaitFinished());
    EXPECT_TRUE(Lines().contains("DELETESELF deleted"));
    EXPECT_FALSE(QFile::exists(Path(kUpdater + ".bak")));
}

TEST_F(UpdaterFlow, IncompleteCommandLinesEndWithTheErrorBox)
{
    // No argument at all, three fields, six fields, and two complete lines whose client name leads
    // out of the folder, one with ../ and one as an absolute path. Each must end with the same
    // message, without starting a client.
    const QList<QStringList> lines = { {}, { "127.0.0.1,8001,client.sh" }, { "a,b,127.0.0.1,8001,client.sh,1002" },
        { "T,127.0.0.1,8001,../client.sh,1002" }, { "T,127.0.0.1,8001,/bin/sh,1002" } };
    const QString box = QString::fromUtf8("MESSAGEBOX 错误: 信息不全,升级失败");
    EXPECT_EQ(RunAll(lines), QStringList(lines.size(), box));
    EXPECT_FALSE(QFile::exists(Path("launched.txt")));
}

TEST_F(UpdaterFlow, FourFieldsWithoutTheTokenWorkToo)
{
    FakeUpdateServer::Script script;
    script.files = { { "a.txt", "A" } };
    FakeUpdateServer server(script);
    ASSERT_TRUE(server.Start());
    // Without the token the line starts at the address: address, port, client, system id.
    Start({ QStringLiteral("127.0.0.1,%1,%2,1002").arg(server.Port()).arg(kClient) });
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(Read("a.txt"), "A");
    EXPECT_EQ(Launched(), "old 0\n");
}

TEST_F(UpdaterFlow, UnreachableServerIsRetriedUntilItComes)
{
    // Find a free port, then start the server on it only after the updater tried.
    quint16 port = 0;
    {
        // The probe is destroyed at the end of this block, which releases the port, so the
        // updater's first attempts find nothing listening there.
        FakeUpdateServer probe({});
        ASSERT_TRUE(probe.Start());
        port = probe.Port();
    }
    Start({ QStringLiteral("T,127.0.0.1,%1,%2,1002").arg(port).arg(kClient) });
    // Waiting for two reconnect messages on standard error shows that the program keeps trying
    // after a failed attempt, before the server appears on the same port.
    ASSERT_TRUE(QTest::qWaitFor([&] { return errors.count("start reconnect.") >= 2; }, 60000));
    FakeUpdateServer::Script script;
    script.files = { { "a.txt", "A" } };
    FakeUpdateServer server(script);
    ASSERT_TRUE(server.Start(port));
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(Read("a.txt"), "A");
}

} // namespace

} // namespace updaterflowtest
