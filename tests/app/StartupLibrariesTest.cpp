// The libraries the client program loads before its first window: those of features
// that the login dialog does not use are loaded on first use instead.
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace startuplibrariestest {

namespace {

// The shared libraries a program names in its dynamic section; empty when it cannot be read.
QStringList NeededLibraries(const QString& program)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), { QStringLiteral("--dynamic"), program });
    if (!readelf.waitForFinished(20000) || readelf.exitCode() != 0)
        return {};
    QStringList needed;
    for (const QByteArray& line : readelf.readAllStandardOutput().split('\n')) {
        const int open = line.indexOf("Shared library: [");
        if (line.contains("(NEEDED)") && open >= 0)
            needed << QString::fromLatin1(line.mid(open + 17).chopped(1));
    }
    return needed;
}

} // namespace

TEST(StartupLibraries, FeatureLibrariesAreLoadedOnFirstUse)
{
    const QString client = QStringLiteral(QV_CLIENT_PROGRAM);
    if (!QFileInfo(client).isExecutable())
        GTEST_SKIP() << "qvledger is not built";
    const QStringList needed = NeededLibraries(client);
    ASSERT_TRUE(needed.contains(QStringLiteral("libQt6Widgets.so.6"))) << needed.join(' ').toStdString();
    for (const char* lazy : { "libACE", "libqrencode", "libqvqr_gen", "libcrypto", "libp11", "libqvsign_engine", "libgsf",
             "libhpdf", "libQt6PrintSupport", "libQt6Pdf", "libqvprint_engine", "libQt6Network", "libqvhttp_engine",
             "libQt6Svg", "libqvsvg_engine", "libjsoncpp", "libqvjson_engine" }) {
        for (const QString& library : needed)
            EXPECT_FALSE(library.startsWith(QLatin1String(lazy))) << library.toStdString();
    }
}

} // namespace startuplibrariestest
