/*
 * Prints text and lines, given in points, through a print job and a QPainter opened on its device.
 * SelectPrinter creates the job and the first font, BeginDocument opens the painter, and pages
 * then alternate BeginPage and EndPage until EndDocument closes the painter. BeginDocument returns
 * 0 even if the painter did not open; that shows up as a failing BeginPage. The job outlives
 * EndDocument and is dropped by the next SelectPrinter or the destructor.
 */
#include "ui/CPrintRX.h"

#include "ui/PrintModule.h"

#include <QDialog>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <cstdlib>

namespace {

std::function<int(QPrintDialog&)>& DialogHook()
{
    static std::function<int(QPrintDialog&)> hook;
    return hook;
}

} // namespace

CPrintRX::CPrintRX() = default;

CPrintRX::~CPrintRX()
{
    // Members are destroyed in reverse order, so job_ would go before painter_; the painter has to
    // end while its device still exists.
    ReleasePrinter();
}

int CPrintRX::MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long num = static_cast<long long>(a) * b;
    const long long den = c;
    // Adding half the divisor before dividing rounds to nearest, with everything doubled to stay
    // in integers: 13 * 600 / 72 is (15600 + 72) / 144 = 108. The sign is put back afterwards, so
    // -3 / 2 gives -2.
    const long long q = (std::llabs(num) * 2 + std::llabs(den)) / (std::llabs(den) * 2);
    return static_cast<int>((num < 0) != (den < 0) ? -q : q);
}

int CPrintRX::RunPrintDialog(PrintJob& job)
{
    if (DialogHook() && job.Dialog())
        return DialogHook()(*job.Dialog());
    return job.ExecDialog();
}

void CPrintRX::SetPrintDialogHook(std::function<int(QPrintDialog&)> hook)
{
    DialogHook() = std::move(hook);
}

void CPrintRX::ReleasePrinter()
{
    if (painter_.isActive())
        painter_.end();
    pageOpen_ = false;
    pagesStarted_ = 0;
    job_.reset();
}

QPagedPaintDevice* CPrintRX::Printer() const
{
    return job_ ? job_->Device() : nullptr;
}

QPrintDialog* CPrintRX::Dialog() const
{
    return job_ ? job_->Dialog() : nullptr;
}

void CPrintRX::AbortDocument()
{
    if (job_)
        job_->Abort();
}

int CPrintRX::SelectPrinter(QWidget* parent)
{
    // A printer chosen before is let go with its dialog, and its fonts (sized for
    // its resolution) with it.
    ReleasePrinter();
    m_nFontCount = 0;
    m_nCurrentFont = 0;
    m_nFontVariant.fill(0);

    PrintJobSetup setup;
    setup.printToFile = false;
    job_ = NewPrintJob(parent, setup);
    if (!job_ || RunPrintDialog(*job_) != QDialog::Accepted)
        return -1;
    if (!job_->IsValid() || DpiX() <= 0 || DpiY() <= 0)
        return -1;
    m_nCopies = job_->Copies();

    LOGFONT lf;
    // Negative means character height: 13 points at 600 dpi give -108.
    lf.lfHeight = -MulDiv(13, DpiY(), 72);
    lf.lfWeight = 400;
    // The default is a fixed-pitch request for Arial; the face name decides, so no
    // pitch is forced on the font matcher.
    lf.lfFaceName = QStringLiteral("Arial");
    AddFont(lf);
    m_nCurrentFont = 0;
    return 0;
}

int CPrintRX::DpiX() const
{
    // Without a job the resolution is 0, so PixelX and PixelY also return 0.
    return job_ ? job_->Device()->logicalDpiX() : 0;
}
int CPrintRX::DpiY() const
{
    return job_ ? job_->Device()->logicalDpiY() : 0;
}

int CPrintRX::PixelX(int points) const
{
    return MulDiv(points, DpiX(), 72);
}
int CPrintRX::PixelY(int points) const
{
    return MulDiv(points, DpiY(), 72);
}

QFont CPrintRX::MakeFont(const LOGFONT& lf) const
{
    QFont f(lf.lfFaceName.isEmpty() ? QStringLiteral("Arial") : lf.lfFaceName);
    // Qt needs a positive pixel size, so both signs of lfHeight are treated alike. Zero becomes 12
    // points, which is 16 pixels at the fallback of 96 dpi.
    if (lf.lfHeight != 0)
        f.setPixelSize(std::abs(lf.lfHeight));
    else
        f.setPixelSize(std::max(1, MulDiv(12, DpiY() > 0 ? DpiY() : 96, 72)));
    // Zero or negative weights count as 400; the rest is held to the 1 to 1000 that Qt accepts.
    f.setWeight(static_cast<QFont::Weight>(std::clamp(lf.lfWeight <= 0 ? 400 : lf.lfWeight, 1, 1000)));
    f.setItalic(lf.lfItalic);
    f.setUnderline(lf.lfUnderline);
    f.setStrikeOut(lf.lfStrikeOut);
    return f;
}

// Face, italic, underline and strike-out carry over to all four variants. Since lf is changed on
// the way, a caller reusing it for another slot must set height and weight again.
int CPrintRX::AddFont(LOGFONT& lf)
{
    if (m_nFontCount >= kMaxFonts)
        return -1;
    auto& slot = m_fonts[m_nFontCount];
    slot[0] = MakeFont(lf);
    lf.lfWeight = 900;
    slot[1] = MakeFont(lf);
    lf.lfWeight = 400;
    lf.lfHeight = -MulDiv(25, DpiY(), 72);
    slot[2] = MakeFont(lf);
    lf.lfWeight = 900;
    slot[3] = MakeFont(lf);
    m_nFontVariant[m_nFontCount] = 0;
    ++m_nFontCount;
    return 0;
}

void CPrintRX::SetCurrentFont(int slot)
{
    // Only records the slot; a running painter keeps its font until SelectCurrentFont is called.
    if (slot >= 0 && slot < kMaxFonts)
        m_nCurrentFont = slot;
}

int CPrintRX::FontVariant(int slot) const
{
    return slot >= 0 && slot < kMaxFonts ? m_nFontVariant[slot] : 0;
}

void CPrintRX::SetFontVariant(int slot, int variant)
{
    if (slot >= 0 && slot < kMaxFonts && variant >= 0 && variant < kVariants)
        m_nFontVariant[slot] = variant;
}

const QFont& CPrintRX::Font(int slot, int variant) const
{
    slot = std::clamp(slot, 0, kMaxFonts - 1);
    variant = std::clamp(variant, 0, kVariants - 1);
    return m_fonts[slot][variant];
}

void CPrintRX::SelectCurrentFont()
{
    if (painter_.isActive())
        painter_.setFont(Font(m_nCurrentFont, m_nFontVariant[m_nCurrentFont]));
}

int CPrintRX::BeginDocument()
{
    if (!job_)
        return 0;
    job_->SetDocName(QStringLiteral("Quorvel"));
    // A second call during a document does not restart it. The font is selected after begin,
    // because begin resets the painter's state.
    if (!painter_.isActive() && painter_.begin(job_->Device())) {
        // The first page is open once the painter is; BeginPage takes it over.
        pagesStarted_ = 0;
        pageOpen_ = false;
        SelectCurrentFont();
    }
    m_nPageWidth = job_->Device()->width();
    m_nPageHeight = job_->Device()->height();
    return 0;
}

int CPrintRX::BeginPage()
{
    bool ok = painter_.isActive() && !pageOpen_;
    // Only later pages call newPage; doing so for the first would leave a blank sheet in front.
    if (ok && pagesStarted_ > 0)
        ok = job_->Device()->newPage();
    if (!ok) {
        m_nError = kStartPageError;
        return -1;
    }
    pageOpen_ = true;
    ++pagesStarted_;
    return 0;
}

int CPrintRX::EndPage()
{
    if (!pageOpen_)
        return -1;
    // Only clears the flag. The device advances in the next BeginPage, so no empty page follows
    // the last one.
    pageOpen_ = false;
    return 0;
}

int CPrintRX::EndDocument()
{
    if (!painter_.isActive())
        return -1;
    painter_.end();
    pageOpen_ = false;
    pagesStarted_ = 0;
    return 0;
}

int CPrintRX::PrintText(int left, int top, int right, int bottom, const QString& text, int flags)
{
    if (!painter_.isActive())
        return 1;
    // Measured against the printer, so the extents are in the same pixels as the converted
    // rectangle.
    const QFontMetrics fm(painter_.font(), Printer());
    const int cx = fm.horizontalAdvance(text);
    const int cy = fm.height();
    const QPoint at
        = TextPosition(PixelX(left), PixelY(top), PixelX(right - left), PixelY(bottom - top), cx, cy, flags);
    // `at` is the top left of the text's cell; QPainter places text by its baseline.
    painter_.drawText(at.x(), at.y() + fm.ascent(), text);
    return 1;
}

QPoint CPrintRX::TextPosition(int left, int top, int width, int height, int cx, int cy, int flags)
{
    // With left 10, width 200 and a text 50 wide, centring gives 85 and right alignment 160. A
    // text 300 wide would centre at -40 and is moved back to 10. Horizontal centring wins if both
    // flags are set.
    int x = left;
    if (flags & kCenterH)
        x = width / 2 - cx / 2 + left;
    else if (flags & kRight)
        x = left - cx + width;
    if (x < left)
        x = left;
    int y = top;
    if (flags & kCenterV) {
        y = height / 2 - cy / 2 + top;
        if (y < top)
            y = top;
    }
    return { x, y };
}

int CPrintRX::PrintLine(const QPen& pen, int x1, int y1, int x2, int y2)
{
    if (!painter_.isActive())
        return 0;
    // Text is drawn with the painter's pen too, so the caller's pen is put back. Only the end
    // points are converted from points; the pen width is used as given.
    const QPen previous = painter_.pen();
    painter_.setPen(pen);
    painter_.drawLine(PixelX(x1), PixelY(y1), PixelX(x2), PixelY(y2));
    painter_.setPen(previous);
    return 0;
}
