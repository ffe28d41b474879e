#pragma once
// The entries of the printing library (libqvprint_engine.so), looked up by name when it
// is loaded (PrintModule.cpp). The caller owns what they return.
#include "ui/PdfPages.h"
#include "ui/PrintJob.h"

class QWidget;

extern "C" {
PrintJob* QvNewPrintJob(QWidget* parent, const PrintJobSetup* setup);
PdfPages* QvNewPdfPages(QWidget* parent);
}
