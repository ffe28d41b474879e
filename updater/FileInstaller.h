#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// The file steps of an update inside one folder: a temporary file per listed
// name (name + ".tmp"), backups of the files being replaced (name + ".bak"),
// the moves into place, and the way back. Names are plain base names checked
// beforehand; nothing here follows a symbolic link.
class FileInstaller {
public:
    // Returns false to make a move fail (tests inject failures through it).
    using MoveHook = std::function<bool(const QString& from, const QString& to)>;

    explicit FileInstaller(QString folder);

    QString Folder() const { return m_folder; }
    QString PathOf(const QString& name) const;
    QString TempPathOf(const QString& name) const;
    QString BackupPathOf(const QString& name) const;

    // Creates the temporary file of `name` anew for reading and writing: an
    // existing entry of that name is removed first and the new one is created
    // exclusively, so a planted link is never followed. It gets the permission
    // bits of the file it will replace (an installed program stays
    // executable). Returns the descriptor, or -1.
    int CreateTempFile(const QString& name);

    // Moves every existing file of the list to its backup. When one of them
    // cannot be moved, the backups made so far are put back and false returned.
    bool BackupFiles(const QStringList& names);

    // Moves every temporary file to its final name; `onFailure` hears each
    // name whose move failed (the others are still tried). True when all moved.
    bool RenameTempFiles(const QStringList& names, const std::function<void(const QString&)>& onFailure);

    // Deletes the backups of this run, except the backup of `ownName` (the
    // running program's old image), whose path is returned for the new copy
    // to delete once this process has ended; empty when there is none.
    QString RemoveBackups(const QStringList& names, const QString& ownName);

    // Puts every backup of this run back and removes installed files that had
    // no predecessor, so the folder is as it was before the install.
    void RestoreFiles(const QStringList& names);

    // Deletes the temporary files of the list that exist.
    void DeleteTempFiles(const QStringList& names);

    void SetMoveHook(MoveHook hook) { m_hook = std::move(hook); }

    // Test hook: the move of `name`'s temporary file to its final name fails.
    void SetFailingMove(const QString& name);

private:
    bool Move(const QString& from, const QString& to);

    QString m_folder;
    QSet<QString> m_backedUp;
    QSet<QString> m_installed;
    MoveHook m_hook;
};
