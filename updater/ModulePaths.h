#pragma once

#include <QString>

// The running program's own file: its folder (canonical, no trailing slash)
// and its file name. Read once, at the first call, before the install can
// rename the image; main() calls it first thing.
struct ModulePaths {
    QString folder;
    QString fileName;

    static const ModulePaths& Current();
};

// The updater's folder with a trailing slash: every listed file and the
// client are addressed in it.
QString GetModuleDirectory();
