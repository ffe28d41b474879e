// The download worker in this process, against the fake server: holding it
// while the exit question is open, and leaving no temporary file behind when
// the program ends before the run has finished.
#include "FakeUpdateServer.h"
#include "UpdEvent.h"
#include "UpdateWorker.h"
#include "support/FileContents.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace workertest {

namespace {

// Stands in for the progress window: records the worker's messages.
class Recorder : public QObject {
public:
    bool event(QEvent* e) override
    {
        // The type check comes first because the cast below is valid only for update messages;
        // other events keep QObject's normal handling.
        if (!UpdEvent::IsUpdMessage(e->type()))
            return QObject::event(e);
        const auto* message = static_cast<UpdEvent*>(e);
        // The fields are copied into an Entry because Qt deletes a posted event once it has been
        // delivered.
        messages.append({ message->Message(), message->First, message->Second, message->Flag });
        return true;
    }
    // Tests poll this inside QTest::qWaitFor, which processes events between checks, so messages
    // can still arrive while the test waits.
    bool Has(int message) const
    {
        return std::any_of(messages.begin(), messages.end(), [&](const auto& m) { return m.message == message; });
    }
    QStringList Progress() const
    {
        // Keeps arrival order and joins both texts, so a message with "100000" and "250000"
        // becomes "100000/250000".
        QStringList out;
        for (const Entry& m : messages) {
            if (m.message == WM_UPD_PROGRESS)
                out.append(m.text + u'/' + m.second);
        }
        return out;
    }
    struct Entry {
        int message;
        QString text;
        QString second;
        int flag;
    };
    QList<Entry> messages;
};

// Short waits keep the reconnect and list retry paths well inside the tests' time limits.
UpdaterOptions FastOptions()
{
    UpdaterOptions options;
    options.reconnectMs = 50;
    options.listRetryMs = 200;
    options.filePauseMs = 0;
    options.relaunchDelayMs = 0;
    options.testing = true;
    return options;
}

// Byte i is (i * 131 + 7) mod 256, giving 7, 138, 13 and so on, repeating every 256 bytes. As
// 100000 is no multiple of 256, a chunk written at the wrong 100000-byte offset changes the
// content: offset 0 holds 7, offset 100000 holds 231.
QByteArray Pattern(int size)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 131 + 7) & 0xFF);
    return data;
}

// A worker for `folder` against `server`, reporting to `window`.
std::unique_ptr<UpdateWorker> MakeWorker(const FakeUpdateServer& server, const QString& folder, Recorder& window)
{
    const UpdaterArgs args { "127.0.0.1", QString::number(server.Port()), "client", "1002" };
    return std::make_unique<UpdateWorker>(args, FastOptions(), folder, "QuorvelAutoUpdate", &window);
}

TEST(UpdateWorker, HeldWorkerSendsNothingUntilResumed)
{
    // The folder, server and window are declared before the worker, so they are destroyed after it
    // and outlive its use of them.
    QTemporaryDir dir;
    FakeUpdateServer::Script script;
    script.files = { { "a.bin", Pattern(250000) } };
    FakeUpdateServer server(script);
    ASSERT_TRUE(server.Start());
    Recorder window;
    const auto worker = MakeWorker(server, dir.path(), window);
    // Paused before start(), so the worker has no chance to send a request first.
    ASSERT_TRUE(worker->Gate().TryPause()); // the exit question is open from the start
    worker->start();

    // Waiting for the connection first shows that the silence checked next comes from the hold and
    // not from a worker that has yet to connect.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.Connections() == 1; }, 30000));
    // Connected, but held: no list request goes out while it stays held.
    EXPECT_FALSE(QTest::qWaitFor([&] { return !server.Requests().isEmpty(); }, 300));

    worker->Resume();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.Has(WM_UPD_DONE); }, 60000));
    EXPECT_EQ(qvtest::ReadAll(dir.filePath("a.bin")), Pattern(250000));
    // 250000 bytes are fetched in steps of 100000, so the third request starts at 200000 and
    // brings the last 50000.
    EXPECT_EQ(server.OffsetsFor("a.bin"), QList<qint64>({ 0, 100000, 200000 }));
    EXPECT_EQ(window.Progress(), QStringList({ "0/1", "100000/250000", "200000/250000", "250000/250000" }));
    worker->Stop();
}

TEST(UpdateWorker, EndingBeforeTheRunFinishedRemovesTemporaryFiles)
{
    QTemporaryDir dir;
    {
        // The inner scope closes the file, so the old content is on disk before the worker starts.
        QFile old(dir.filePath("a.bin"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old a");
    }
    FakeUpdateServer::Script script;
    script.files = { { "a.bin", Pattern(300000) }, { "b.bin", Pattern(10) } };
    // Chunks count from 0: the first 100000 bytes arrive and the second request gets no answer,
    // which leaves the run stuck midway.
    script.silentAtChunk = { 1 };
    FakeUpdateServer server(script);
    ASSERT_TRUE(server.Start());
    Recorder window;
    const auto worker = MakeWorker(server, dir.path(), window);
    worker->start();

    ASSERT_TRUE(QTest::qWaitFor([&] { return server.ChunkRequests().size() == 2; }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(dir.filePath("a.bin.tmp")).size() == 100000; }, 30000));
    worker->Stop();
    // Checked without waiting, so the temporary file must be gone by the time Stop() returns.
    EXPECT_FALSE(QFile::exists(dir.filePath("a.bin.tmp")));
    EXPECT_EQ(qvtest::ReadAll(dir.filePath("a.bin")), "old a");
    // The full listing also shows that nothing was left for b.bin, whose turn had not come.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({ "a.bin" }));
    EXPECT_FALSE(window.Has(WM_UPD_DONE));
}

TEST(UpdateWorker, ListIsAskedAgainWhenNoUsableListCame)
{
    QTemporaryDir dir;
    FakeUpdateServer::Script script;
    script.files = { { "a.txt", "A" } };
    // Two unusable replies, then a plain file name; each of the first two must produce one status
    // text, in this order.
    script.listReplies = { "{\"status\":\"9\"}", "", "a.txt" };
    FakeUpdateServer server(script);
    ASSERT_TRUE(server.Start());
    Recorder window;
    const auto worker = MakeWorker(server, dir.path(), window);
    worker->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.Has(WM_UPD_DONE); }, 60000));
    worker->Stop();
    EXPECT_GE(server.ListRequests(), 3); // a slow reply may add a request
    QStringList statuses;
    for (const auto& m : window.messages) {
        if (m.message == WM_UPD_STATUS)
            statuses.append(m.text);
    }
    EXPECT_EQ(statuses,
        QStringList(
            { QString::fromUtf8("下载文件数据出现异常！(002)"), QString::fromUtf8("下载文件数据出现异常！(003)") }));
    EXPECT_EQ(qvtest::ReadAll(dir.filePath("a.txt")), "A");
}

} // namespace

} // namespace workertest
