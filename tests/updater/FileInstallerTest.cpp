/*
 * Runs FileInstaller against a scratch folder and checks what is left on disk after each step of
 * an update. New content goes to name.tmp first, BackupFiles then puts the installed files aside
 * as name.bak, and RenameTempFiles moves the temporaries into place. After that either
 * RemoveBackups ends a good run, or RestoreFiles and DeleteTempFiles undo a failed one. The tests
 * keep to that order and compare contents as well as folder listings, so a forgotten .tmp or .bak
 * also fails them.
 */
#include "FileInstaller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace fileinstallertest {

namespace {

// gtest builds a new fixture for each test, so each one starts in its own empty folder, which
// QTemporaryDir removes again afterwards.
class FileInstallerTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }

    void Write(const QString& name, const QByteArray& data)
    {
        // A failed ASSERT in a void helper leaves only the helper; the calling test records the
        // failure and goes on.
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(data);
    }

    QByteArray Read(const QString& name) const
    {
        // The marker keeps a file that cannot be opened apart from an empty one, so comparing with
        // an expected content fails readably.
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Downloads `data` into the temporary file of `name` the way the worker does.
    void Download(FileInstaller& installer, const QString& name, const QByteArray& data)
    {
        // CreateTempFile hands out a raw descriptor, or -1 on failure. Writing to it and closing
        // it is up to the caller.
        const int fd = installer.CreateTempFile(name);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, data.constData(), data.size()), data.size());
        ::close(fd);
    }

    QStringList Entries() const
    {
        // Hidden entries are listed too, so a stray dot file would be noticed. QDir sorts by name
        // by default, which lets the tests expect alphabetical lists.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
};

TEST_F(FileInstallerTest, InstallsOverOldFilesAndRemovesBackups)
{
    Write("a", "old a");
    FileInstaller installer(dir.path());
    const QStringList names { "a", "b" };
    Download(installer, "a", "new a");
    Download(installer, "b", "new b");
    // "b" has no installed predecessor, and that must not count as a failed backup.
    ASSERT_TRUE(installer.BackupFiles(names));
    EXPECT_EQ(Read("a.bak"), "old a");
    ASSERT_TRUE(installer.RenameTempFiles(names, {}));
    // The result is the path of a kept backup. It is empty here because the own name is not among
    // the installed ones.
    EXPECT_TRUE(installer.RemoveBackups(names, "QuorvelAutoUpdate").isEmpty());
    EXPECT_EQ(Read("a"), "new a");
    EXPECT_EQ(Read("b"), "new b");
    EXPECT_EQ(Entries(), QStringList({ "a", "b" }));
}

TEST_F(FileInstallerTest, FailedMoveRestoresEveryFileAndRemovesNewOnes)
{
    Write("a", "old a");
    Write("b", "old b");
    Write("c", "old c");
    FileInstaller installer(dir.path());
    const QStringList names { "a", "b", "c", "d" };
    for (const QString& name : names)
        Download(installer, name, "new " + name.toUtf8());
    // The forced failure hits the second name, so "a" has already been replaced and the rollback
    // has real work to do.
    installer.SetFailingMove("b");
    ASSERT_TRUE(installer.BackupFiles(names));
    QStringList failed;
    EXPECT_FALSE(installer.RenameTempFiles(names, [&](const QString& name) { failed.append(name); }));
    EXPECT_EQ(failed, QStringList({ "b" }));
    EXPECT_EQ(Read("a"), "new a"); // moved before the failure ...
    installer.RestoreFiles(names);
    installer.DeleteTempFiles(names);
    // ... and put back, the first one included; "d" had no predecessor.
    EXPECT_EQ(Read("a"), "old a");
    EXPECT_EQ(Read("b"), "old b");
    EXPECT_EQ(Read("c"), "old c");
    // The exact listing proves that "d" is gone and that no .bak or .tmp file stayed behind.
    EXPECT_EQ(Entries(), QStringList({ "a", "b", "c" }));
}

TEST_F(FileInstallerTest, FailedBackupOfAnExistingFileAbortsAndPutsBackTheOthers)
{
    Write("a", "old a");
    Write("b", "old b");
    ASSERT_TRUE(QDir(dir.path()).mkpath("b.bak/keep")); // b cannot be moved over a full folder
    FileInstaller installer(dir.path());
    const QStringList names { "a", "b" };
    Download(installer, "a", "new a");
    Download(installer, "b", "new b");
    // BackupFiles undoes its own partial work: "a" must be back under its name although
    // RestoreFiles is not called here.
    EXPECT_FALSE(installer.BackupFiles(names));
    EXPECT_EQ(Read("a"), "old a");
    EXPECT_EQ(Read("b"), "old b");
    EXPECT_FALSE(QFile::exists(Path("a.bak")));
}

TEST_F(FileInstallerTest, OwnBackupIsKeptForTheNewCopy)
{
    Write("QuorvelAutoUpdate", "old image");
    Write("QuorvelAutoUpdate.cfg", "old cfg");
    FileInstaller installer(dir.path());
    // The second name begins with the first, which would expose a prefix comparison in
    // RemoveBackups.
    const QStringList names { "QuorvelAutoUpdate", "QuorvelAutoUpdate.cfg" };
    Download(installer, "QuorvelAutoUpdate", "new image");
    Download(installer, "QuorvelAutoUpdate.cfg", "new cfg");
    ASSERT_TRUE(installer.BackupFiles(names));
    ASSERT_TRUE(installer.RenameTempFiles(names, {}));
    EXPECT_EQ(installer.RemoveBackups(names, "QuorvelAutoUpdate"), Path("QuorvelAutoUpdate.bak"));
    EXPECT_EQ(Read("QuorvelAutoUpdate.bak"), "old image");
    // Only the exact own name counts.
    EXPECT_FALSE(QFile::exists(Path("QuorvelAutoUpdate.cfg.bak")));
}

TEST_F(FileInstallerTest, InstalledFileKeepsTheModeOfTheFileItReplaces)
{
    Write("client", "old");
    // 0750 contains execute bits, which a file newly created for writing does not normally get, so
    // the mode can only match if it was carried over.
    ASSERT_EQ(::chmod(QFile::encodeName(Path("client")).constData(), 0750), 0);
    FileInstaller installer(dir.path());
    Download(installer, "client", "new");
    Download(installer, "fresh", "new");
    ASSERT_TRUE(installer.BackupFiles({ "client", "fresh" }));
    ASSERT_TRUE(installer.RenameTempFiles({ "client", "fresh" }, {}));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(Path("client")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0750u);
    ASSERT_EQ(::stat(QFile::encodeName(Path("fresh")).constData(), &st), 0);
    // 0111 selects the three execute bits. A file without a predecessor must have none of them;
    // its other bits are not checked.
    EXPECT_EQ(st.st_mode & 0111, 0u);
}

TEST_F(FileInstallerTest, TemporaryFileReplacesAPlantedLinkWithoutFollowingIt)
{
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath("victim");
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("precious");
    }
    // The link sits exactly where the temporary file of "a" belongs and points into another
    // folder.
    ASSERT_TRUE(QFile::link(victim, Path("a.tmp")));
    FileInstaller installer(dir.path());
    Download(installer, "a", "downloaded");
    EXPECT_FALSE(QFileInfo(Path("a.tmp")).isSymLink());
    // This check alone would also pass if the data had been written through the link, so the entry
    // itself and the link's target are checked as well.
    EXPECT_EQ(Read("a.tmp"), "downloaded");
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "precious");
}

TEST_F(FileInstallerTest, TemporaryFileCannotBeMadeOverAFolder)
{
    // A folder with content cannot be removed by a plain unlink or rmdir, so the path stays
    // occupied and creation has to report -1.
    ASSERT_TRUE(QDir(dir.path()).mkpath("a.tmp/inside"));
    FileInstaller installer(dir.path());
    EXPECT_EQ(installer.CreateTempFile("a"), -1);
}

TEST_F(FileInstallerTest, DeleteTempFilesRemovesOnlyTheListedTemporaries)
{
    Write("a.tmp", "partial");
    Write("other.tmp", "not ours");
    FileInstaller installer(dir.path());
    // "b" has no temporary file, which must not disturb the call. "other.tmp" has the right suffix
    // but is not listed, so it stays.
    installer.DeleteTempFiles({ "a", "b" });
    EXPECT_EQ(Entries(), QStringList({ "other.tmp" }));
}

} // namespace

} // namespace fileinstallertest
