/*
 * Puts a Qt PDF document and its view behind the PdfPages interface.
 */
#pragma once
// The printing library's PDF document and page view (Qt PDF).
#include "ui/PdfPages.h"

#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>

class QtPdfPages final : public PdfPages {
public:
    explicit QtPdfPages(QWidget* parent);

    QWidget* Widget() override;
    QPdfView* View() override { return view_.data(); }
    QPdfDocument* Document() override { return document_.data(); }
    bool Load(const QString& path) override;
    void Close() override;
    int PageCount() const override;
    bool Print(PrintJob& job) override;

private:
    // Neither is deleted here: the parent owns both, and QPointer turns null when it deletes them.
    QPointer<QPdfDocument> document_;
    QPointer<QPdfView> view_;
};
