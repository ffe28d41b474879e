#pragma once
// A PDF document and the view that shows its pages. Made by the printing library, which
// the program loads with the first one (PrintModule.h); the program holds the view as a
// widget and never names Qt PDF itself.
#include <QString>

class PrintJob;
class QPdfDocument;
class QPdfView;
class QWidget;

class PdfPages {
public:
    // The view and the document are children of the parent window they were made for and
    // go with it; this object only refers to them.
    virtual ~PdfPages() = default;
    virtual QWidget* Widget() = 0; // the view, to place in a layout
    virtual QPdfView* View() = 0;
    virtual QPdfDocument* Document() = 0;
    // Opens the file; false (and nothing open) when it is not a readable PDF.
    virtual bool Load(const QString& path) = 0;
    virtual void Close() = 0;
    virtual int PageCount() const = 0;
    // Prints the pages the job's dialog chose, each rendered at the printer's resolution
    // and scaled down only where it would not fit. False when nothing could be printed.
    virtual bool Print(PrintJob& job) = 0;
};
