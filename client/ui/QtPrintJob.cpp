/*
 * Configures a printer and its dialog from the setup, and reports the chosen pages from the
 * printer, which the dialog updates.
 */
#include "ui/QtPrintJob.h"

QtPrintJob::QtPrintJob(QWidget* parent, const PrintJobSetup& setup)
{
    if (!setup.docName.isEmpty())
        printer_.setDocName(setup.docName);
    if (setup.pageCount > 0)
        printer_.setFromTo(1, setup.pageCount);
    dialog_ = new QPrintDialog(&printer_, parent);
    if (setup.pageCount > 0)
        dialog_->setMinMax(1, setup.pageCount);
    else
        dialog_->setPrintRange(QAbstractPrintDialog::AllPages);
    if (!setup.printToFile)
        dialog_->setOption(QAbstractPrintDialog::PrintToFile, false);
}

QtPrintJob::~QtPrintJob()
{
    // The dialog refers to the printer: it goes first.
    delete dialog_.data();
}

int QtPrintJob::ExecDialog()
{
    // A dialog deleted with its parent window counts as cancelled.
    return dialog_ ? dialog_->exec() : int(QDialog::Rejected);
}

int QtPrintJob::FromPage() const
{
    // A first page left in the printer by the setup is ignored unless the range really is a page
    // range.
    return printer_.printRange() == QPrinter::PageRange ? printer_.fromPage() : 0;
}

int QtPrintJob::ToPage() const
{
    return printer_.printRange() == QPrinter::PageRange ? printer_.toPage() : 0;
}
