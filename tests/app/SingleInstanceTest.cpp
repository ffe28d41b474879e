/*
 * Checks that the first start under a name listens on a local socket and that later starts ask it
 * to come to the front. CheckAnotherInstance() either connects, sends "RAISE\n" and returns true,
 * or takes the name, listens and returns false; the first instance then emits activationRequested.
 * The tests use real second processes as well as plain Qt sockets in this process. Since the
 * listener runs on the test's own event loop, waiting has to keep that loop going.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/SingleInstance.h"
#include "support/EventPump.h"

namespace singleinstancetest {

namespace {
// The process id keeps test runs side by side from meeting each other, and the suffixes added by
// the tests separate them within one run. A child process has another id, so it must be handed the
// finished name.
QString UniqueName()
{
    return QStringLiteral("QVCORE-test-%1").arg(QCoreApplication::applicationPid());
}

int RunProbe(const QString& name)
{
    QProcess probe;
    probe.start(QStringLiteral(QV_SINGLE_PROBE), { name });
    QSignalSpy finished(&probe, &QProcess::finished);
    // The wait runs the event loop, which lets an instance listening in this process serve the
    // probe meanwhile. -1 stands apart from the probe's own 0 and 1.
    if (!finished.wait(10000))
        return -1;
    return probe.exitCode();
}
}

TEST(SingleInstance, SecondProcessAsksFirstToRaiseAndEnds)
{
    SingleInstance first(UniqueName());
    ASSERT_FALSE(first.CheckAnotherInstance());
    ASSERT_TRUE(first.IsListening());
    QSignalSpy raised(&first, &SingleInstance::activationRequested);

    EXPECT_EQ(RunProbe(UniqueName()), 1);
    // The request may have been handled while the probe ran. wait() looks for a new signal only,
    // so the count is tested first.
    EXPECT_TRUE(raised.count() > 0 || raised.wait(5000));
    first.Release();
}

TEST(SingleInstance, SecondClientStartRaisesTheFirstAndEnds)
{
    const QString client = QStringLiteral(QV_CLIENT_PROGRAM);
    if (!QFileInfo(client).isExecutable())
        GTEST_SKIP() << "qvledger is not built";
    // The real client uses this fixed name, so a client already running on the machine would
    // answer in place of this instance; the test is skipped then.
    SingleInstance first(QStringLiteral("QVCORE"));
    if (first.CheckAnotherInstance())
        GTEST_SKIP() << "a client is running on this machine";
    QSignalSpy raised(&first, &SingleInstance::activationRequested);
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the client start on a machine without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(env);
    second.start(client, {});
    QSignalSpy finished(&second, &QProcess::finished);
    ASSERT_TRUE(finished.wait(20000));
    // The client ends with 0 when it finds another instance, where the probe returns 1.
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(raised.count() > 0 || raised.wait(5000));
    // It ended at the single-instance check, before any login.
    EXPECT_FALSE(second.readAllStandardError().contains("login"));
}

TEST(SingleInstance, FirstProcessBecomesTheInstance)
{
    EXPECT_EQ(RunProbe(UniqueName() + QStringLiteral("-alone")), 0);
}

TEST(SingleInstance, StaleSocketOfACrashedRunIsTakenOver)
{
    const QString name = UniqueName() + QStringLiteral("-stale");
    // A crashed run leaves its socket file behind with nobody listening.
    const QByteArray path = QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + name);
    // Made with plain system calls because QLocalServer would remove its socket file on closing.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    // The address was zeroed above and one byte is held back, so the path stays terminated.
    std::strncpy(addr.sun_path, path.constData(), sizeof addr.sun_path - 1);
    ::unlink(path.constData());
    // Binding creates the file, which is why an existing one is removed first: bind() fails on a
    // path that exists. Closing the descriptor leaves the file in place, and without listen() a
    // connection to it is refused.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(QFile::decodeName(path)));

    SingleInstance s(name);
    // The file alone doesn't count as a running instance; the name is taken over and listened on.
    EXPECT_FALSE(s.CheckAnotherInstance());
    EXPECT_TRUE(s.IsListening());
}

// Earlier clients kept the same name with Qt's local sockets: a start of either kind finds
// a running client of the other kind, and nobody else's start can raise it by another path.
TEST(SingleInstance, EarlierClientsAndThisOneFindEachOther)
{
    {
        const QString name = UniqueName() + QStringLiteral("-earlier-runs");
        QLocalServer earlier;
        earlier.setSocketOptions(QLocalServer::UserAccessOption);
        ASSERT_TRUE(earlier.listen(name));
        SingleInstance second(name);
        EXPECT_TRUE(second.CheckAnotherInstance());
        EXPECT_FALSE(second.IsListening());
        // The server shares this thread, so the connection may still be waiting in the queue when
        // the check has returned.
        ASSERT_TRUE(earlier.hasPendingConnections() || earlier.waitForNewConnection(5000));
        QLocalSocket* asked = earlier.nextPendingConnection();
        ASSERT_NE(asked, nullptr);
        // "RAISE\n" is six bytes and may arrive in pieces. The loop also ends when nothing more
        // comes, and the comparison then fails.
        while (asked->bytesAvailable() < 6 && asked->waitForReadyRead(5000)) { }
        EXPECT_EQ(asked->readAll(), QByteArray("RAISE\n"));
    }
    {
        const QString name = UniqueName() + QStringLiteral("-this-runs");
        SingleInstance first(name);
        ASSERT_FALSE(first.CheckAnotherInstance());
        QSignalSpy raised(&first, &SingleInstance::activationRequested);
        QLocalSocket earlier;
        earlier.connectToServer(name);
        ASSERT_TRUE(earlier.waitForConnected(5000));
        earlier.write("RAISE\n");
        earlier.waitForBytesWritten(5000);
        EXPECT_TRUE(raised.count() > 0 || raised.wait(5000));
        // Only this user may connect to it.
        const QFileInfo socket(QDir::tempPath() + QLatin1Char('/') + name);
        // Checks that group and others can neither read nor write the socket file.
        EXPECT_EQ(socket.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
            QFile::Permissions());
        first.Release();
        // Release() removes the socket file, so the next start finds nothing stale.
        EXPECT_FALSE(QFileInfo::exists(socket.filePath()));
    }
}

// A connection that says something else, or nothing, raises nothing and is closed.
TEST(SingleInstance, OtherTalkRaisesNothing)
{
    const QString name = UniqueName() + QStringLiteral("-talk");
    SingleInstance first(name);
    ASSERT_FALSE(first.CheckAnotherInstance());
    QSignalSpy raised(&first, &SingleInstance::activationRequested);
    // A wrong word, silence, and 200 bytes that begin with the right letter but never form the
    // request or end a line.
    for (const QByteArray& said : { QByteArray("HELLO WORLD\n"), QByteArray(), QByteArray(200, 'R') }) {
        QLocalSocket other;
        other.connectToServer(name);
        ASSERT_TRUE(other.waitForConnected(5000));
        if (!said.isEmpty())
            other.write(said);
        other.waitForBytesWritten(5000);
        // The silent client hangs up itself; the other two stay connected until the instance
        // closes them.
        if (said.isEmpty())
            other.disconnectFromServer();
        // Closed by the instance once it has decided.
        EXPECT_TRUE(qvtest::PumpUntil([&] { return other.state() == QLocalSocket::UnconnectedState; }))
            << said.left(12).constData();
    }
    EXPECT_EQ(raised.count(), 0);
    // None of the three connections stopped the instance from accepting further ones.
    EXPECT_TRUE(first.IsListening());
}

} // namespace singleinstancetest
