#pragma once
// Printing helper: the user picks a printer in the print dialog; text and lines are
// placed in points (1/72 inch) and converted to printer pixels with the printer's
// resolution. Ten font slots of four fonts each; the caller picks the slot and the
// variant and drives the pages itself (BeginPage, EndPage, EndDocument).
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class PrintJob;
class QPagedPaintDevice;
class QPrintDialog;
class QWidget;

class CPrintRX {
public:
    // A font as the caller describes it. lfHeight < 0 is the character height in
    // printer pixels, > 0 the cell height; 0 takes a default size. lfWeight 1-1000.
    struct LOGFONT {
        int lfHeight = 0;
        int lfWidth = 0;
        int lfWeight = 400;
        bool lfItalic = false;
        bool lfUnderline = false;
        bool lfStrikeOut = false;
        int lfCharSet = 0;
        QString lfFaceName;
    };

    static constexpr int kMaxFonts = 10;
    static constexpr int kVariants = 4;
    static constexpr int kStartPageError = 7;
    // Alignment flags of PrintText.
    static constexpr int kCenterH = 1;
    static constexpr int kCenterV = 2;
    static constexpr int kRight = 4;

    CPrintRX();
    virtual ~CPrintRX();
    CPrintRX(const CPrintRX&) = delete;
    CPrintRX& operator=(const CPrintRX&) = delete;

    // Runs the print dialog (print to file off). 0 with a printer ready and the
    // default 13-point Arial in slot 0; -1 when cancelled or the printer cannot be
    // used. Any printer chosen before is released first and the font slots start over.
    int SelectPrinter(QWidget* parent);
    // Fills the next slot from lf: as given, weight 900, 25 points at 400, 25 points at
    // 900; lf keeps the last values. -1 when all ten slots are in use.
    int AddFont(LOGFONT& lf);
    // Starts the document "Quorvel" and reads the page size in pixels. Always 0.
    int BeginDocument();
    // Starts a page; -1 with error code 7 when it cannot be started.
    int BeginPage();
    // Writes text in the rectangle (points) with the alignment flags. Always 1.
    int PrintText(int left, int top, int right, int bottom, const QString& text, int flags);
    // Draws a line between two points (points) with the pen. Always 0.
    int PrintLine(const QPen& pen, int x1, int y1, int x2, int y2);

    // The device-context side that the caller drives.
    int EndPage(); // 0, or -1 without an open page
    int EndDocument(); // 0, or -1 when no document was started; releases the printer
    // Drops the document being printed (before EndDocument, when a page failed).
    void AbortDocument();
    QPainter* DC() { return &painter_; }
    // The chosen printer, null before one is chosen.
    QPagedPaintDevice* Printer() const;
    // Its print dialog; null once the parent window it was given has deleted it.
    QPrintDialog* Dialog() const;

    // Points to printer pixels (rounded to nearest, as MulDiv).
    int PixelX(int points) const;
    int PixelY(int points) const;

    int Copies() const { return m_nCopies; }
    int PageWidth() const { return m_nPageWidth; }
    int PageHeight() const { return m_nPageHeight; }
    int ErrorCode() const { return m_nError; }

    // Font slots: the caller chooses the slot and its variant and selects the font.
    int FontCount() const { return m_nFontCount; }
    int CurrentFont() const { return m_nCurrentFont; }
    void SetCurrentFont(int slot);
    int FontVariant(int slot) const;
    void SetFontVariant(int slot, int variant);
    const QFont& Font(int slot, int variant) const;
    // Selects the current slot's chosen variant into the device context.
    void SelectCurrentFont();

    // Runs the job's print dialog modally, or through the test hook when one is set: the
    // hook gets the dialog (its printer included) and returns the dialog result.
    static int RunPrintDialog(PrintJob& job);
    static void SetPrintDialogHook(std::function<int(QPrintDialog&)> hook);

    // Top left (printer pixels) of a text cx by cy pixels placed in the rectangle at
    // (left, top), width by height pixels, by the alignment flags: centred or
    // right-aligned texts never start left of the rectangle, centred ones not above it.
    static QPoint TextPosition(int left, int top, int width, int height, int cx, int cy, int flags);

    // a * b / c rounded to the nearest integer (halves away from zero); -1 when c is 0.
    static int MulDiv(int a, int b, int c);

private:
    void ReleasePrinter();
    QFont MakeFont(const LOGFONT& lf) const;
    int DpiX() const;
    int DpiY() const;

    QPainter painter_;
    // The printer and its dialog, from the printing library.
    std::unique_ptr<PrintJob> job_;
    bool pageOpen_ = false;
    int pagesStarted_ = 0;

    int m_nCopies = 1;
    int m_nPageWidth = 0;
    int m_nPageHeight = 0;
    std::array<std::array<QFont, kVariants>, kMaxFonts> m_fonts;
    int m_nFontCount = 0;
    int m_nCurrentFont = 0;
    std::array<int, kMaxFonts> m_nFontVariant {};
    int m_nError = 0;
};
