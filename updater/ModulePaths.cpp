/*
 * Finds the running executable through /proc/self/exe and keeps its folder and name for the life
 * of the process. Later callers get the stored strings, even if the file has been renamed since.
 */
#include "ModulePaths.h"

#include <QFile>
#include <QFileInfo>

#include <climits>
#include <unistd.h>

namespace {

ModulePaths Read()
{
    char buffer[PATH_MAX + 1];
    // readlink() adds no terminating zero, so the length `n` must go along with the buffer. On
    // failure both fields stay empty.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, PATH_MAX);
    ModulePaths paths;
    if (n <= 0)
        return paths;
    const QFileInfo info(QFile::decodeName(QByteArray(buffer, n)));
    paths.folder = info.absolutePath();
    paths.fileName = info.fileName();
    return paths;
}

} // namespace

const ModulePaths& ModulePaths::Current()
{
    static const ModulePaths paths = Read();
    return paths;
}

QString GetModuleDirectory()
{
    const QString& folder = ModulePaths::Current().folder;
    // A program directly in the root has the folder "/", which must not become "//".
    return folder.endsWith(u'/') ? folder : folder + u'/';
}
