#pragma once
// One printer with its print dialog. Both are made by the printing library, which the
// program loads with the first print (PrintModule.h); the program uses the printer through
// its paint device and the dialog through this interface, so it never names Qt Print
// Support itself.
#include <QString>

class QPagedPaintDevice;
class QPrintDialog;

// How the printer and its dialog start.
struct PrintJobSetup {
    QString docName; // empty: the printer's own
    // > 0: the document's page count; the dialog offers pages 1 to pageCount, all of them
    // chosen. 0: the dialog starts on "all pages".
    int pageCount = 0;
    bool printToFile = true; // false: the dialog does not offer printing to a file
};

class PrintJob {
public:
    virtual ~PrintJob() = default;
    // The printer (high resolution) to paint on.
    virtual QPagedPaintDevice* Device() = 0;
    // The print dialog; null once the parent window it was given has deleted it.
    virtual QPrintDialog* Dialog() = 0;
    // Runs the print dialog modally: QDialog::Accepted or QDialog::Rejected.
    virtual int ExecDialog() = 0;
    virtual bool IsValid() const = 0;
    virtual int Copies() const = 0;
    virtual void SetDocName(const QString& name) = 0;
    // Drops the document being printed.
    virtual void Abort() = 0;
    // The pages the user chose, 1-based; both 0 when every page is to be printed.
    virtual int FromPage() const = 0;
    virtual int ToPage() const = 0;
};
