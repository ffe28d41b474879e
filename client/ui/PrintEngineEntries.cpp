// The printing library's entries (PrintEngineApi.h).
#include "ui/PrintEngineApi.h"

#include "ui/QtPdfPages.h"
#include "ui/QtPrintJob.h"

PrintJob* QvNewPrintJob(QWidget* parent, const PrintJobSetup* setup)
{
    // A null setup counts as a default one: no document name, all pages, printing to a file
    // offered.
    return new QtPrintJob(parent, setup ? *setup : PrintJobSetup());
}

PdfPages* QvNewPdfPages(QWidget* parent)
{
    return new QtPdfPages(parent);
}
