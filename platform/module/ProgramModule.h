#pragma once
// Libraries of the program's own that it loads on first use: features that most sessions
// never use, with the system libraries they bring, so that the start-up does not pay for
// loading and relocating them. They are written beside the program, and the program loads
// them from its own folder only: never from a path fixed at build time, which may name a
// folder that someone else can create once the build is gone.
#include <QLibrary>
#include <QString>

// Loads the program's library `fileName` (e.g. "libqvqr_gen.so") into `library`, from
// beside the program, else from the extra folder below when one is set; it stays loaded for
// the rest of the process. False, with the reason in library.errorString(), when none loads.
bool LoadProgramModule(QLibrary& library, const QString& fileName);

// A second folder to look in after the program's own: set by test programs, which are built
// apart from the libraries they use. The client and the updater never set one.
void SetProgramModuleExtraFolder(const QString& folder);

// Looks `symbol` up in the loaded `library` as `function`; false when it is missing.
template <typename F> bool ResolveSymbol(QLibrary& library, const char* symbol, F& function)
{
    function = reinterpret_cast<F>(library.resolve(symbol));
    return function != nullptr;
}

// The entry `symbol` of the program's library `fileName`, which is loaded now; null, after
// one warning "<unavailable>: <reason>", when the library cannot be loaded or lacks the
// entry. For libraries with a single entry; keep the result so that it is looked up once.
void* ProgramModuleEntry(const QString& fileName, const char* symbol, const char* unavailable);
template <typename F> F ProgramModuleEntry(const QString& fileName, const char* symbol, const char* unavailable)
{
    return reinterpret_cast<F>(ProgramModuleEntry(fileName, symbol, unavailable));
}
