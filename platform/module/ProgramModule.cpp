/*
 * Loads a library by full path, trying the running executable's folder first and the optional
 * extra folder second, and can look up one entry in it. The extra folder is a single unlocked
 * string for the whole process, so set it before other threads load anything.
 */
#include "platform/module/ProgramModule.h"

#include <QFileInfo>
#include <QStringList>

namespace {
QString& ExtraFolder()
{
    static QString folder;
    return folder;
}
} // namespace

void SetProgramModuleExtraFolder(const QString& folder)
{
    ExtraFolder() = folder;
}

bool LoadProgramModule(QLibrary& library, const QString& fileName)
{
    library.setLoadHints(QLibrary::PreventUnloadHint);
    // Without an application object too: the program's own folder from the kernel.
    QStringList folders { QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() };
    if (!ExtraFolder().isEmpty())
        folders << ExtraFolder();
    for (const QString& folder : folders) {
        library.setFileName(folder + QLatin1Char('/') + fileName);
        if (library.load())
            return true;
    }
    return false;
}

void* ProgramModuleEntry(const QString& fileName, const char* symbol, const char* unavailable)
{
    QLibrary library; // the library stays loaded when this goes (LoadProgramModule)
    void* entry = nullptr;
    if (LoadProgramModule(library, fileName) && ResolveSymbol(library, symbol, entry))
        return entry;
    // When two folders were tried, a load error is the one from the last of them.
    qWarning("%s: %s", unavailable, qPrintable(library.errorString()));
    return nullptr;
}
