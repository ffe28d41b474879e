// The printing helper printing to a PDF file: positions read back with pdftotext
// -bbox, lines read back from the rendered page, fonts, pages and the printer choice.
#include "ui/docout/ToolRunner.h"
#include "ui/CPrintRX.h"

#include <QFile>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace printhelpertest {

namespace {

// One word's rectangle in PDF points, with y growing downwards from the top of the page, so yMin
// is the upper edge.
struct Box {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// Words of page 1 with their boxes in points, from pdftotext -bbox.
std::map<QString, Box> WordBoxes(const QString& pdf)
{
    std::map<QString, Box> out;
    // The -f and -l arguments limit the run to page 1, and the final "-" sends the result to
    // standard output, where RunTool picks it up.
    const QString html = RunTool(QStringLiteral("pdftotext"),
        { QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
            pdf, QStringLiteral("-") });
    // The four numbers come first and the word last, so captures 1 to 4 fill a Box in member order
    // and capture 5 is the key.
    static const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // The map is keyed by the word itself: a word that occurs twice keeps its last box, and a
        // phrase with spaces would be split over several keys. Test texts therefore have to be
        // distinct and free of spaces.
        out[m.captured(5)] = { m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
            m.captured(4).toDouble() };
    }
    return out;
}

// Replaces the print dialog with a hook that sets the printer up for a PDF in a temporary folder.
// A test steers the hook through accept and copies before it calls SelectPrinter, then reads
// dialogs and printToFileOffered afterwards.
class PrintHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pdf = dir.filePath(QStringLiteral("out.pdf"));
        // The hook's return value takes the place of the dialog's result. It captures this, so it
        // must not stay installed longer than the fixture lives.
        CPrintRX::SetPrintDialogHook([this](QPrintDialog& d) {
            ++dialogs;
            printToFileOffered = d.testOption(QAbstractPrintDialog::PrintToFile);
            // A cancelled dialog is still counted, but its printer is left untouched.
            if (!accept)
                return int(QDialog::Rejected);
            QPrinter* p = d.printer();
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            // The pixel values expected in the tests below rest on 600 dpi, where one point is 600
            // / 72 = 8.33 pixels.
            p->setResolution(600);
            // With the full page in use, the origin is the corner of the paper and not of the
            // margins, so drawn positions can be compared directly with the boxes pdftotext
            // reports.
            p->setFullPage(true);
            p->setPageSize(QPageSize(QPageSize::A4));
            p->setCopyCount(copies);
            return int(QDialog::Accepted);
        });
    }
    // The hook is global and points into this fixture, so it is removed before the fixture is
    // destroyed.
    void TearDown() override { CPrintRX::SetPrintDialogHook(nullptr); }

    QTemporaryDir dir;
    QString pdf;
    bool accept = true;
    int copies = 1;
    int dialogs = 0;
    // Starts as true, so a test that finds false knows the hook ran and the option was off.
    bool printToFileOffered = true;
};

TEST(PrintHelperMath, MulDivRoundsToNearest)
{
    // 25 * 600 / 72 is 208.33 and gives 208. Exact halves go away from zero: 1 * 1 / 2 gives 1 and
    // -1 * 1 / 2 gives -1. A zero divisor gives -1 instead of a division error.
    struct {
        int a, b, c, want;
    } cases[] = { { 25, 600, 72, 208 }, { 13, 600, 72, 108 }, { 72, 600, 72, 600 }, { 1, 1, 2, 1 }, { -1, 1, 2, -1 },
        { 5, 7, 0, -1 }, { 300, 600, 72, 2500 } };
    for (const auto& c : cases)
        EXPECT_EQ(CPrintRX::MulDiv(c.a, c.b, c.c), c.want) << c.a << "*" << c.b << "/" << c.c;
}

TEST(PrintHelperMath, TextPositionFollowsTheAlignmentRules)
{
    // A 600-dpi page: the rectangle from 72 to 144 points is pixels 600 to 1200.
    struct {
        // Centring computes 600 / 2 - cx / 2 + 600, so a width of 300 lands at 750, while 700
        // would land at 550 and is moved to the left edge. Right alignment computes 600 - cx +
        // 600, so 300 lands at 900.
        int cx, cy, flags;
        QPoint want;
    } cases[] = {
        { 300, 100, CPrintRX::kCenterH, { 750, 600 } },
        { 700, 100, CPrintRX::kCenterH, { 600, 600 } }, // clamped, not 550
        { 300, 100, CPrintRX::kRight, { 900, 600 } },
        { 700, 100, CPrintRX::kRight, { 600, 600 } },
        { 300, 100, CPrintRX::kCenterH | CPrintRX::kRight, { 750, 600 } }, // bit 0 wins
        { 300, 100, 0, { 600, 600 } },
        { 301, 101, CPrintRX::kCenterV, { 600, 850 } }, // 600 / 2 - 101 / 2 + 600, truncated
        { 300, 700, CPrintRX::kCenterV, { 600, 600 } }, // clamped to the top
        { 300, 100, CPrintRX::kCenterH | CPrintRX::kCenterV, { 750, 850 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPrintRX::TextPosition(600, 600, 600, 600, c.cx, c.cy, c.flags), c.want)
            << c.cx << " " << c.cy << " " << c.flags;
}

TEST_F(PrintHelperTest, SelectPrinterSetsUpDefaultFontAndCopies)
{
    copies = 3;
    CPrintRX rx;
    ASSERT_EQ(rx.SelectPrinter(nullptr), 0);
    EXPECT_FALSE(printToFileOffered);
    EXPECT_EQ(rx.Copies(), 3);
    EXPECT_EQ(rx.FontCount(), 1);
    EXPECT_EQ(rx.CurrentFont(), 0);
    // 72 points are one inch, hence 600 pixels.
    EXPECT_EQ(rx.PixelX(72), 600);
    const QFont& f = rx.Font(0, 0);
    EXPECT_EQ(f.family(), QStringLiteral("Arial"));
    EXPECT_EQ(f.pixelSize(), 108); // 13 points at 600 dpi
    EXPECT_EQ(f.weight(), QFont::Normal);
    // The second index picks the variant: 0 is normal, 1 heavy, 2 the 25-point size, 3 that size
    // and heavy.
    EXPECT_EQ(rx.Font(0, 1).weight(), QFont::Black);
    EXPECT_EQ(rx.Font(0, 2).pixelSize(), 208); // 25 points
    EXPECT_EQ(rx.Font(0, 3).weight(), QFont::Black);
}

TEST_F(PrintHelperTest, CancelReturnsMinusOne)
{
    accept = false;
    CPrintRX rx;
    EXPECT_EQ(rx.SelectPrinter(nullptr), -1);
    // The default font is set up after the dialog is accepted, so a cancelled choice leaves the
    // list empty.
    EXPECT_EQ(rx.FontCount(), 0);
}

TEST_F(PrintHelperTest, ChoosingAgainReleasesThePreviousPrinterAndStartsTheFontsOver)
{
    CPrintRX rx;
    ASSERT_EQ(rx.SelectPrinter(nullptr), 0);
    CPrintRX::LOGFONT lf;
    lf.lfHeight = -50;
    rx.AddFont(lf);
    rx.SetCurrentFont(1);
    // Opening a document makes the painter active, which gives the second SelectPrinter something
    // to shut down.
    rx.BeginDocument();
    ASSERT_TRUE(rx.DC()->isActive());
    // Kept for comparing addresses; it must not be dereferenced after the next SelectPrinter.
    const QPrintDialog* first = rx.Dialog();

    ASSERT_EQ(rx.SelectPrinter(nullptr), 0);
    EXPECT_EQ(dialogs, 2);
    EXPECT_NE(rx.Dialog(), first);
    EXPECT_FALSE(rx.DC()->isActive());
    // The font added to slot 1 is gone and the default is back in slot 0, so the current index
    // returns to 0 as well.
    EXPECT_EQ(rx.FontCount(), 1);
    EXPECT_EQ(rx.CurrentFont(), 0);
}

TEST_F(PrintHelperTest, AddFontFillsFourVariantsUpToTenSlots)
{
    CPrintRX rx;
    ASSERT_EQ(rx.SelectPrinter(nullptr), 0);
    CPrintRX::LOGFONT lf;
    lf.lfHeight = -100;
    lf.lfFaceName = QStringLiteral("宋体");
    ASSERT_EQ(rx.AddFont(lf), 0);
    // The caller's description keeps the last variant's values.
    EXPECT_EQ(lf.lfWeight, 900);
    // AddFont works in the caller's structure: the height of the last variants is 25 points, 208
    // pixels at 600 dpi, stored as a negative number.
    EXPECT_EQ(lf.lfHeight, -208);
    EXPECT_EQ(rx.Font(1, 0).pixelSize(), 100);
    EXPECT_EQ(rx.Font(1, 0).weight(), QFont::Normal);
    EXPECT_EQ(rx.Font(1, 1).pixelSize(), 100);
    EXPECT_EQ(rx.Font(1, 1).weight(), QFont::Black);
    // Variants 2 and 3 take the fixed 25-point size, whatever height the caller asked for.
    EXPECT_EQ(rx.Font(1, 2).pixelSize(), 208);
    EXPECT_EQ(rx.Font(1, 2).weight(), QFont::Normal);
    EXPECT_EQ(rx.Font(1, 3).weight(), QFont::Black);
    // Slot 0 holds the default font and slot 1 the one added above, so the loop fills slots 2 to
    // 9.
    for (int i = 2; i < CPrintRX::kMaxFonts; ++i)
        EXPECT_EQ(rx.AddFont(lf), 0);
    EXPECT_EQ(rx.FontCount(), 10);
    CPrintRX::LOGFONT extra;
    // A marker value: a refused call must return before it writes to the caller's structure.
    extra.lfWeight = 123;
    EXPECT_EQ(rx.AddFont(extra), -1); // the eleventh
    EXPECT_EQ(extra.lfWeight, 123);
    EXPECT_EQ(rx.FontCount(), 10);
}

TEST_F(PrintHelperTest, PagesAreStartedAndEndedByTheCaller)
{
    CPrintRX rx;
    ASSERT_EQ(rx.SelectPrinter(nullptr), 0);
    EXPECT_EQ(rx.BeginPage(), -1); // no document yet
    EXPECT_EQ(rx.ErrorCode(), CPrintRX::kStartPageError);
    EXPECT_EQ(rx.BeginDocument(), 0);
    // 595 * 600 / 72 gives 4958 and 842 * 600 / 72 gives 7017; one pixel of slack absorbs
    // rounding.
    EXPECT_NEAR(rx.PageWidth(), CPrintRX::MulDiv(595, 600, 72), 1); // A4 at 600 dpi
    EXPECT_NEAR(rx.PageHeight(), CPrintRX::MulDiv(842, 600, 72), 1);
    ASSERT_EQ(rx.BeginPage(), 0);
    EXPECT_EQ(rx.BeginPage(), -1); // the page is still open
    EXPECT_EQ(rx.PrintText(72, 72, 300, 100, QStringLiteral("PageOne"), 0), 1);
    EXPECT_EQ(rx.EndPage(), 0);
    ASSERT_EQ(rx.BeginPage(), 0);
    rx.PrintText(72, 72, 300, 100, QStringLiteral("PageTwo"), 0);
    rx.EndPage();
    // The document has to be ended before the file is loaded, because a PDF is complete only once
    // its painter has finished.
    EXPECT_EQ(rx.EndDocument(), 0);
    QPdfDocument doc;
    ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
    // Two pages also show that the refused BeginPage calls added none.
    EXPECT_EQ(doc.pageCount(), 2);
}

TEST_F(PrintHelperTest, TextLandsWhereTheAlignmentRulesPutIt)
{
    if (!HaveTool(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdftotext not installed";
    CPrintRX rx;
    ASSERT_EQ(rx.SelectPrinter(nullptr), 0);
    rx.BeginDocument();
    rx.BeginPage();
    rx.SelectCurrentFont();
    struct Case {
        QString text;
        int l, t, r, b, flags;
    };
    // Each text has a height band of its own and no spaces, so pdftotext reports it as one word.
    const Case cases[] = {
        { QStringLiteral("Plain"), 72, 100, 300, 140, 0 },
        { QStringLiteral("Mid"), 72, 160, 144, 200, CPrintRX::kCenterH },
        { QStringLiteral("WiderThanItsRectangle"), 72, 220, 144, 260, CPrintRX::kCenterH },
        { QStringLiteral("Right"), 72, 280, 540, 320, CPrintRX::kRight },
        { QStringLiteral("Both"), 72, 340, 540, 380, CPrintRX::kCenterH | CPrintRX::kRight },
        { QStringLiteral("Down"), 72, 400, 300, 480, CPrintRX::kCenterV },
        { QStringLiteral("TooLow"), 72, 500, 300, 505, CPrintRX::kCenterV },
        { QStringLiteral("债权变动明细"), 72, 540, 300, 580, 0 },
    };
    for (const Case& c : cases)
        rx.PrintText(c.l, c.t, c.r, c.b, c.text, c.flags);
    rx.EndPage();
    rx.EndDocument();

    const auto boxes = WordBoxes(pdf);
    // Passing the printer makes the metrics come out in its 600-dpi pixels and not in screen
    // pixels.
    const QFontMetrics fm(rx.Font(0, 0), rx.Printer());
    const double ptPerPx = 72.0 / 600.0;
    for (const Case& c : cases) {
        auto it = boxes.find(c.text);
        ASSERT_NE(it, boxes.end()) << c.text.toStdString();
        const Box& box = it->second;
        // The text's width as the independent reader measures it, in printer pixels.
        const int cx = static_cast<int>(std::lround((box.xMax - box.xMin) / ptPerPx));
        // The expected position is worked out again in whole pixels. For "Mid", 72 to 144 points
        // gives L = 600 and W = 600, so x is 900 - cx / 2 but never less than 600.
        const int L = CPrintRX::MulDiv(c.l, 600, 72);
        const int W = CPrintRX::MulDiv(c.r - c.l, 600, 72);
        int x = L;
        if (c.flags & CPrintRX::kCenterH)
            x = std::max(L, W / 2 - cx / 2 + L);
        else if (c.flags & CPrintRX::kRight)
            x = std::max(L, L - cx + W);
        const int T = CPrintRX::MulDiv(c.t, 600, 72);
        int y = T;
        if (c.flags & CPrintRX::kCenterV)
            y = std::max(T, CPrintRX::MulDiv(c.b - c.t, 600, 72) / 2 - fm.height() / 2 + T);
        EXPECT_NEAR(box.xMin, x * ptPerPx, 0.5) << c.text.toStdString();
        // pdftotext's box starts at the font's ascent above the baseline; the CJK
        // fallback font's ascent is taller than the one the metrics report.
        if (c.text.at(0).unicode() < 0x80) {
            EXPECT_NEAR(box.yMin, y * ptPerPx, 2.0) << c.text.toStdString();
        }
    }
    // The worked cases: clamped to the left edge, and flags 5 centring.
    EXPECT_NEAR(boxes.at(QStringLiteral("WiderThanItsRectangle")).xMin, 72.0, 0.5);
    const Box& both = boxes.at(QStringLiteral("Both"));
    EXPECT_NEAR((both.xMin + both.xMax) / 2, (72 + 540) / 2.0, 0.5);
    // The rectangle is 5 points or 42 pixels high, less than half of the 108-pixel font, so
    // centring alone would put the text above its top.
    EXPECT_NEAR(boxes.at(QStringLiteral("TooLow")).yMin, 500.0, 2.0);
}

TEST_F(PrintHelperTest, LinesAreDrawnInPointsAndThePenIsRestored)
{
    CPrintRX rx;
    ASSERT_EQ(rx.SelectPrinter(nullptr), 0);
    rx.BeginDocument();
    rx.BeginPage();
    const QPen before = rx.DC()->pen();
    QPen pen(Qt::black);
    pen.setWidth(12); // 1.44 points at 600 dpi
    EXPECT_EQ(rx.PrintLine(pen, 72, 300, 300, 300), 0);
    EXPECT_EQ(rx.PrintLine(pen, 400, 100, 400, 200), 0);
    EXPECT_EQ(rx.DC()->pen(), before);
    rx.EndPage();
    rx.EndDocument();

    QPdfDocument doc;
    ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
    const QSizeF pt = doc.pagePointSize(0);
    // At two pixels a point the 1.44-point line is nearly three pixels thick, enough for a sample
    // on its centre to hit it.
    const QImage img = doc.render(0, (pt * 2).toSize()); // 2 pixels a point
    auto dark = [&](double xPt, double yPt) {
        const QRgb px = img.pixel(int(xPt * 2), int(yPt * 2)); // unpainted pixels are transparent
        // Alpha is tested first because a transparent pixel can have a grey value of 0 and would
        // otherwise pass for black.
        return qAlpha(px) > 128 && qGray(px) < 100;
    };
    EXPECT_TRUE(dark(100, 300));
    EXPECT_TRUE(dark(290, 300));
    // Samples beside the line and beyond its ends must stay blank, which catches coordinates taken
    // as pixels or a line drawn too long.
    EXPECT_FALSE(dark(100, 305));
    EXPECT_FALSE(dark(320, 300));
    EXPECT_TRUE(dark(400, 150));
    EXPECT_FALSE(dark(400, 220));
}

} // namespace

} // namespace printhelpertest
