#pragma once
// The printing library (libqvprint_engine.so, Qt Print Support and Qt PDF) is written
// beside the program and loaded with the first print or PDF view, so that the start-up
// does not load and relocate them. When it cannot be loaded these return null, after one
// warning.
#include "ui/PdfPages.h"
#include "ui/PrintJob.h"

#include <memory>

class QWidget;

// A printer and its print dialog, the dialog a child of `parent`.
std::unique_ptr<PrintJob> NewPrintJob(QWidget* parent, const PrintJobSetup& setup);
// An empty PDF document and its page view, both children of `parent`.
std::unique_ptr<PdfPages> NewPdfPages(QWidget* parent);
