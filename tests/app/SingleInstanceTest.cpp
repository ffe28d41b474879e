#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/SingleInstance.h"

namespace singleinstancetest {

namespace {
QString UniqueName()
{
    return QStringLiteral("QVCORE-test-%1").arg(QCoreApplication::applicationPid());
}

int RunProbe(const QString& name)
{
    QProcess probe;
    probe.start(QStringLiteral(QV_SINGLE_PROBE), { name });
    QSignalSpy finished(&probe, &QProcess::finished);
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
    EXPECT_TRUE(raised.count() > 0 || raised.wait(5000));
    first.Release();
}

TEST(SingleInstance, SecondClientStartRaisesTheFirstAndEnds)
{
    const QString client = QStringLiteral(QV_CLIENT_PROGRAM);
    if (!QFileInfo(client).isExecutable())
        GTEST_SKIP() << "qvledger is not built";
    SingleInstance first(QStringLiteral("QVCORE"));
    if (first.CheckAnotherInstance())
        GTEST_SKIP() << "a client is running on this machine";
    QSignalSpy raised(&first, &SingleInstance::activationRequested);
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(env);
    second.start(client, {});
    QSignalSpy finished(&second, &QProcess::finished);
    ASSERT_TRUE(finished.wait(20000));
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
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.constData(), sizeof addr.sun_path - 1);
    ::unlink(path.constData());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(QFile::decodeName(path)));

    SingleInstance s(name);
    EXPECT_FALSE(s.CheckAnotherInstance());
    EXPECT_TRUE(s.IsListening());
}

} // namespace singleinstancetest
