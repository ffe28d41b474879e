// Loads one program library as the client does (`LoadProgramModule`, no other folder set):
//   qvapp_module_probe <library file name>
// exits 0 when it loaded, 1 with the reason on standard error when it did not.
#include <QCoreApplication>
#include <QLibrary>
#include <cstdio>

#include "platform/module/ProgramModule.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QLibrary library;
    if (LoadProgramModule(library, QString::fromLocal8Bit(argv[1])))
        return 0;
    std::fprintf(stderr, "%s\n", qPrintable(library.errorString()));
    return 1;
}
