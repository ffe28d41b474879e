/*
 * Forwards both factory calls to entries looked up by name in the printing library and hands each
 * result to the caller as its owner.
 */
#include "ui/PrintModule.h"

#include "platform/module/ProgramModule.h"
#include "ui/PrintEngineApi.h"

namespace {
const char kPrintEngine[] = "libqvprint_engine.so";
}

std::unique_ptr<PrintJob> NewPrintJob(QWidget* parent, const PrintJobSetup& setup)
{
    // A function static is set once, so the outcome of the lookup, null included, is kept for
    // later calls.
    static const auto make = ProgramModuleEntry<decltype(&QvNewPrintJob)>(
        QString::fromLatin1(kPrintEngine), "QvNewPrintJob", "Printing is not available");
    return std::unique_ptr<PrintJob>(make ? make(parent, &setup) : nullptr);
}

std::unique_ptr<PdfPages> NewPdfPages(QWidget* parent)
{
    static const auto make = ProgramModuleEntry<decltype(&QvNewPdfPages)>(
        QString::fromLatin1(kPrintEngine), "QvNewPdfPages", "PDF documents cannot be shown");
    return std::unique_ptr<PdfPages>(make ? make(parent) : nullptr);
}
