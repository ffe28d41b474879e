// The libraries the client program loads before its first window: those of features
// that the login dialog does not use are loaded on first use instead, and only from the
// program's own folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace startuplibrariestest {

namespace {

// A program's dynamic section as readelf lists it; empty when it cannot be read.
QByteArray DynamicSection(const QString& program)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), { QStringLiteral("--dynamic"), program });
    if (!readelf.waitForFinished(20000) || readelf.exitCode() != 0)
        return {};
    return readelf.readAllStandardOutput();
}

// The shared libraries a program names in its dynamic section; empty when it cannot be read.
QStringList NeededLibraries(const QString& program)
{
    QStringList needed;
    for (const QByteArray& line : DynamicSection(program).split('\n')) {
        const int open = line.indexOf("Shared library: [");
        if (line.contains("(NEEDED)") && open >= 0)
            needed << QString::fromLatin1(line.mid(open + 17).chopped(1));
    }
    return needed;
}

// Runs `program` with `arguments`; its exit status, or -1 when it did not finish.
int RunProgram(const QString& program, const QStringList& arguments, QString* errors = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    if (errors)
        *errors = QString::fromLocal8Bit(process.readAllStandardError());
    return process.exitCode();
}

// The sections a program loads into memory, without its symbols and debugging data
// (which name the source and build folders but are never used to find anything).
QByteArray LoadedBytes(const QString& program, const QString& scratch)
{
    const QString stripped = QDir(scratch).filePath(QFileInfo(program).fileName() + QStringLiteral(".stripped"));
    if (RunProgram(QStringLiteral("strip"), { QStringLiteral("-o"), stripped, program }) != 0)
        return {};
    QFile file(stripped);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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

// A client copied away from the build, alone, must not reach back into the build's program
// folder for its libraries: that folder may be gone and made again by someone else.
TEST(StartupLibraries, ProgramsLoadTheirLibrariesOnlyFromTheirOwnFolder)
{
    const QString buildPrograms = QFileInfo(QStringLiteral(QV_SVG_LIBRARY)).absolutePath();
    ASSERT_TRUE(QFileInfo::exists(QStringLiteral(QV_SVG_LIBRARY)));
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());

    // The loader, in a program copied alone, does not open the library the build folder has;
    // beside the program it does.
    const QString probe = scratch.filePath(QStringLiteral("qvapp_module_probe"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_MODULE_PROBE), probe));
    QString errors;
    EXPECT_EQ(RunProgram(probe, { QStringLiteral("libqvsvg_engine.so") }, &errors), 1);
    EXPECT_TRUE(errors.contains(scratch.filePath(QStringLiteral("libqvsvg_engine.so")))) << errors.toStdString();
    EXPECT_FALSE(errors.contains(buildPrograms)) << errors.toStdString();
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_SVG_LIBRARY), scratch.filePath(QStringLiteral("libqvsvg_engine.so"))));
    EXPECT_EQ(RunProgram(probe, { QStringLiteral("libqvsvg_engine.so") }), 0);

    // The client and the updater, copied alone, carry no path to the build's program folder
    // (as text or as a Qt string literal) and no library search path.
    const QString client = QStringLiteral(QV_CLIENT_PROGRAM);
    if (!QFileInfo(client).isExecutable())
        GTEST_SKIP() << "qvledger is not built";
    const QByteArray utf8 = buildPrograms.toUtf8();
    const QByteArray utf16(reinterpret_cast<const char*>(buildPrograms.utf16()), buildPrograms.size() * 2);
    for (const QString& program : { client, QStringLiteral(QV_UPDATER_PROGRAM) }) {
        SCOPED_TRACE(program.toStdString());
        const QString copy = scratch.filePath(QFileInfo(program).fileName());
        ASSERT_TRUE(QFile::copy(program, copy));
        const QByteArray loaded = LoadedBytes(copy, scratch.path());
        ASSERT_FALSE(loaded.isEmpty());
        EXPECT_FALSE(loaded.contains(utf8));
        EXPECT_FALSE(loaded.contains(utf16));
        const QByteArray dynamic = DynamicSection(copy);
        ASSERT_FALSE(dynamic.isEmpty());
        EXPECT_FALSE(dynamic.contains("RPATH") || dynamic.contains("RUNPATH")) << dynamic.toStdString();
    }
}

} // namespace startuplibrariestest
