/*
 * Shows a PDF in a continuous, width-fitted view and prints it by rendering pages to images. The
 * constructor creates document and view under the parent and joins them, so that loading into the
 * document fills the view. Print takes the printer and the page range from a PrintJob and paints
 * the chosen pages in bands.
 */
#include "ui/QtPdfPages.h"

#include "ui/PrintJob.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfDocumentRenderOptions>

#include <algorithm>

QtPdfPages::QtPdfPages(QWidget* parent)
    : document_(new QPdfDocument(parent))
    , view_(new QPdfView(parent))
{
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view_->setDocument(document_);
}

QWidget* QtPdfPages::Widget()
{
    return view_.data();
}

bool QtPdfPages::Load(const QString& path)
{
    if (!document_)
        return false;
    if (document_->load(path) == QPdfDocument::Error::None)
        return true;
    document_->close();
    return false;
}

void QtPdfPages::Close()
{
    if (document_)
        document_->close();
}

int QtPdfPages::PageCount() const
{
    return document_ ? document_->pageCount() : 0;
}

bool QtPdfPages::Print(PrintJob& job)
{
    // A document deleted with its parent counts as 0 pages, so the code below can use document_
    // unchecked.
    const int pages = PageCount();
    QPagedPaintDevice* printer = job.Device();
    if (pages <= 0 || !printer)
        return false;
    int first = 1;
    int last = pages;
    // Of a 5-page document, pages 3 to 9 become 3 to 5, and pages 7 to 9 leave nothing to print.
    if (job.FromPage() > 0) {
        first = std::max(1, job.FromPage());
        last = std::min(pages, job.ToPage() > 0 ? job.ToPage() : pages);
    }
    if (first > last)
        return false;

    QPainter painter;
    if (!painter.begin(printer))
        return false;
    const QRect area = painter.viewport(); // the printable area in printer pixels
    const double dpiX = printer->logicalDpiX();
    const double dpiY = printer->logicalDpiY();
    constexpr int kBand = 512; // rows rendered at a time, to bound memory at high resolutions

    for (int page = first - 1; page < last; ++page) {
        // The printer starts on an empty sheet, so newPage is needed only between pages.
        if (page > first - 1 && !printer->newPage())
            return false;
        // The page at the printer's resolution, scaled down only when it would not fit.
        const QSizeF pt = document_->pagePointSize(page);
        // A point is 1/72 inch: 595 points at 600 dpi are 595 * 600 / 72 = 4958 pixels.
        QSizeF size(pt.width() * dpiX / 72.0, pt.height() * dpiY / 72.0);
        if (size.width() > area.width() || size.height() > area.height())
            size.scale(area.size(), Qt::KeepAspectRatio);
        const QSize full = size.toSize();
        if (full.isEmpty())
            continue;
        for (int y = 0; y < full.height(); y += kBand) {
            // The last band takes what is left: 1300 rows give bands of 512, 512 and 276.
            const QRect clip(0, y, full.width(), std::min(kBand, full.height() - y));
            QPdfDocumentRenderOptions options;
            options.setScaledSize(full);
            options.setScaledClipRect(clip);
            const QImage band = document_->render(page, clip.size(), options);
            if (band.isNull())
                return false;
            painter.drawImage(clip.topLeft(), band);
        }
    }
    return painter.end();
}
