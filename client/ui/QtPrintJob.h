#pragma once
// The printing library's printer and print dialog (Qt Print Support).
#include "ui/PrintJob.h"

#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

class QWidget;

class QtPrintJob final : public PrintJob {
public:
    QtPrintJob(QWidget* parent, const PrintJobSetup& setup);
    ~QtPrintJob() override;

    QPagedPaintDevice* Device() override { return &printer_; }
    QPrintDialog* Dialog() override { return dialog_.data(); }
    int ExecDialog() override;
    bool IsValid() const override { return printer_.isValid(); }
    int Copies() const override { return printer_.copyCount(); }
    void SetDocName(const QString& name) override { printer_.setDocName(name); }
    void Abort() override { printer_.abort(); }
    int FromPage() const override;
    int ToPage() const override;

private:
    QPrinter printer_ { QPrinter::HighResolution };
    // Owned; a QPointer because a parent window closed first deletes it with itself.
    QPointer<QPrintDialog> dialog_;
};
