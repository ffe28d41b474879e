#include "ui/PrintModule.h"

#include "platform/module/ProgramModule.h"
#include "ui/PrintEngineApi.h"

#include <QLibrary>

namespace {

struct Entries {
    decltype(&QvNewPrintJob) newPrintJob = nullptr;
    decltype(&QvNewPdfPages) newPdfPages = nullptr;
};

const Entries& Engine()
{
    static const Entries entries = [] {
        static QLibrary library;
        Entries e;
        if (LoadProgramModule(library, QStringLiteral("libqvprint_engine.so"))
            && ResolveSymbol(library, "QvNewPrintJob", e.newPrintJob)
            && ResolveSymbol(library, "QvNewPdfPages", e.newPdfPages))
            return e;
        qWarning("Printing and PDF viewing are not available: %s", qPrintable(library.errorString()));
        return Entries();
    }();
    return entries;
}

} // namespace

std::unique_ptr<PrintJob> NewPrintJob(QWidget* parent, const PrintJobSetup& setup)
{
    const Entries& e = Engine();
    return std::unique_ptr<PrintJob>(e.newPrintJob ? e.newPrintJob(parent, &setup) : nullptr);
}

std::unique_ptr<PdfPages> NewPdfPages(QWidget* parent)
{
    const Entries& e = Engine();
    return std::unique_ptr<PdfPages>(e.newPdfPages ? e.newPdfPages(parent) : nullptr);
}
