/*
 * Builds a one-page PDF in memory from two pictures and a few lines of text. QrCodePdfBytes drives
 * the work: the pictures become JPEG bytes, Hpdf supplies libharu's functions from a table filled
 * on first use, and the drawn page is saved to the library's stream and read back. Errors travel
 * through PdfErrorHandler into a PdfErrors record local to the call, which is tested after groups
 * of calls. A failure yields an empty array and a short text, and DocFree releases the document on
 * whichever path the function leaves.
 */
#include "market/QrCodePdf.h"

#include "platform/module/ProgramModule.h"
#include "platform/text/TextCodec.h"

#include <QBuffer>
#include <QLibrary>
#include <QStringList>

#include <hpdf.h>

#include <cstdio>
#include <memory>
#include <mutex>

namespace {

// libharu is loaded with the first document, not at start-up: the program does not name
// it. Every function the page uses is looked up once; the list names each one once.
#define QV_HPDF_FUNCTIONS(X)                                                                                         \
    X(HPDF_New)                                                                                                      \
    X(HPDF_Free)                                                                                                     \
    X(HPDF_SetCompressionMode)                                                                                       \
    X(HPDF_SetPageMode)                                                                                              \
    X(HPDF_UseCNSFonts)                                                                                              \
    X(HPDF_UseCNSEncodings)                                                                                          \
    X(HPDF_AddPage)                                                                                                  \
    X(HPDF_Page_SetSize)                                                                                             \
    X(HPDF_Page_GetHeight)                                                                                           \
    X(HPDF_Page_CreateDestination)                                                                                   \
    X(HPDF_Destination_SetXYZ)                                                                                       \
    X(HPDF_SetOpenAction)                                                                                            \
    X(HPDF_GetFont)                                                                                                  \
    X(HPDF_LoadJpegImageFromMem)                                                                                     \
    X(HPDF_Page_DrawImage)                                                                                           \
    X(HPDF_Image_GetWidth)                                                                                           \
    X(HPDF_Image_GetHeight)                                                                                          \
    X(HPDF_Page_BeginText)                                                                                           \
    X(HPDF_Page_SetFontAndSize)                                                                                      \
    X(HPDF_Page_TextOut)                                                                                             \
    X(HPDF_Page_EndText)                                                                                             \
    X(HPDF_Page_SetTextLeading)                                                                                      \
    X(HPDF_Page_MoveTextPos)                                                                                         \
    X(HPDF_Page_ShowTextNextLine)                                                                                    \
    X(HPDF_SaveToStream)                                                                                             \
    X(HPDF_GetStreamSize)                                                                                            \
    X(HPDF_ResetStream)                                                                                              \
    X(HPDF_ReadFromStream)

struct HpdfApi {
// Takes the pointer type from the declaration in hpdf.h, so the table follows the header's
// signatures. decltype does not evaluate its operand, so this creates no link-time reference to
// the library.
#define QV_HPDF_MEMBER(name) decltype(&::name) name = nullptr;
    QV_HPDF_FUNCTIONS(QV_HPDF_MEMBER)
#undef QV_HPDF_MEMBER
    bool usable = false;
};

// The library's functions; `usable` is false (and one warning says why) when it cannot be
// loaded or lacks one of them.
const HpdfApi& Hpdf()
{
    static HpdfApi api;
    static std::once_flag loaded;
    // The lambda returns normally after a failed load too, so the flag is then set and later calls
    // get `usable` false without another attempt. Concurrent first callers wait here until the
    // table is filled.
    std::call_once(loaded, [] {
        static QLibrary library(QStringLiteral("hpdf-2.3.0"));
        // The pointers are kept for the life of the process, so the library must stay mapped as
        // long.
        library.setLoadHints(QLibrary::PreventUnloadHint);
        HpdfApi a;
        bool ok = library.load();
// The && stops further lookups after the first failure. #name turns the list entry into the
// exported symbol's name, so one list drives both the members and the lookups.
#define QV_HPDF_RESOLVE(name) ok = ok && ResolveSymbol(library, #name, a.name);
        QV_HPDF_FUNCTIONS(QV_HPDF_RESOLVE)
#undef QV_HPDF_RESOLVE
        if (ok) {
            a.usable = true;
            // The table is copied only when complete; after a failure `api` keeps its null
            // pointers and must not be called through.
            api = a;
        } else {
            qWarning("PDF documents cannot be made: %s", qPrintable(library.errorString()));
        }
    });
    return api;
}

// libharu reports errors through this callback and the status of each call; the
// callback only records them (it returns into libharu, which then fails the call).
struct PdfErrors {
    // HPDF_OK here means that nothing has been recorded yet.
    HPDF_STATUS error = HPDF_OK;
    HPDF_STATUS detail = 0;
};

void PdfErrorHandler(HPDF_STATUS errorNo, HPDF_STATUS detailNo, void* userData)
{
    // The casts give printf the unsigned int that %X and %u expect; the status is printed in hex,
    // as in the texts QrCodePdfBytes returns.
    std::printf("ERROR: error_no=%04X, detail_no=%u\n", static_cast<unsigned>(errorNo), static_cast<unsigned>(detailNo));
    std::fflush(stdout);
    auto* errors = static_cast<PdfErrors*>(userData);
    // Keeps the first error, since later ones may merely follow from it. `userData` is the pointer
    // handed to HPDF_New.
    if (errors && errors->error == HPDF_OK) {
        errors->error = errorNo;
        errors->detail = detailNo;
    }
}

// Lets unique_ptr free the document through the loaded table. It runs only for a non-null
// document, which exists only if the table was usable.
struct DocFree {
    void operator()(HPDF_Doc doc) const { Hpdf().HPDF_Free(doc); }
};

// Encodes a picture for libharu, which takes JPEG data from memory. A null picture or a failed
// encoding gives an empty array, which the caller treats as an error. The conversion to RGB888
// drops any alpha channel, which JPEG cannot hold.
QByteArray Jpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // High quality keeps the code's module edges sharp for the scanners.
    if (image.isNull() || !image.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPEG", 95))
        return {};
    return bytes;
}

} // namespace

QStringList QrCodePdfLines(const QrCodePdfContent& c)
{
    QStringList lines = { QStringLiteral("客户号：") + c.custNo, QString(), QStringLiteral("客户名：") + c.custName };
    // Compared as text, not as a number. "100.00" gives five entries, ending in an empty one and
    // "金额：100.00 元"; "0.00" leaves three.
    if (c.amount != QLatin1String("0.00"))
        lines << QString() << QStringLiteral("金额：") + c.amount + QStringLiteral(" 元");
    return lines;
}

QByteArray QrCodePdfBytes(const QrCodePdfContent& content, QString* error)
{
    // Shared exit for failures: fills `error` if the caller passed one and returns the empty
    // array. On success `error` is left untouched.
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return QByteArray();
    };
    // The pictures are encoded before libharu is touched, so an unusable one is reported as
    // "image" without loading the library.
    const QByteArray logo = Jpeg(content.logo);
    const QByteArray code = Jpeg(content.code);
    if (logo.isEmpty() || code.isEmpty())
        return fail(QStringLiteral("image"));

    const HpdfApi& H = Hpdf();
    if (!H.usable)
        return fail(QStringLiteral("create"));
    // Declared before `doc` so that it is destroyed after it: the document holds a pointer to this
    // record until it is freed.
    PdfErrors errors;
    std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocFree> doc(H.HPDF_New(PdfErrorHandler, &errors));
    if (!doc) {
        std::printf("error: cannot create PdfDoc object\n");
        return fail(QStringLiteral("create"));
    }
    HPDF_Doc pdf = doc.get();
    // The record is never reset, so one test covers the calls made since the document was created.
    auto bad = [&errors] { return errors.error != HPDF_OK; };
    H.HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
    H.HPDF_SetPageMode(pdf, HPDF_PAGE_MODE_USE_OUTLINE);
    // The Chinese fonts and encodings must be registered before HPDF_GetFont can find "SimSun" and
    // "GBK-EUC-H" below.
    H.HPDF_UseCNSFonts(pdf);
    H.HPDF_UseCNSEncodings(pdf);
    HPDF_Page page = H.HPDF_AddPage(pdf);
    // The text carries the status as at least four hex digits padded with zeros: 0x1A gives "page
    // 001a", and a null page without a recorded error gives "page 0000".
    if (bad() || !page)
        return fail(QStringLiteral("page %1").arg(errors.error, 4, 16, QLatin1Char('0')));
    H.HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
    const HPDF_REAL h = H.HPDF_Page_GetHeight(page);
    if (HPDF_Destination dst = H.HPDF_Page_CreateDestination(page)) {
        // Opens the document at the page's top left corner at 100 % zoom; PDF measures y upwards
        // from the bottom edge, so the top is y = h.
        H.HPDF_Destination_SetXYZ(dst, 0, h, 1);
        H.HPDF_SetOpenAction(pdf, dst);
    }
    HPDF_Font font = H.HPDF_GetFont(pdf, "SimSun", "GBK-EUC-H");
    if (bad() || !font)
        return fail(QStringLiteral("font %1").arg(errors.error, 4, 16, QLatin1Char('0')));

    // Draws one picture with its lower left corner at (x, y), one pixel to one point. If the
    // picture cannot be loaded it is skipped here, and the error libharu records ends the document
    // at the "draw" test.
    auto image = [&](const QByteArray& jpeg, float x, float y) {
        HPDF_Image img = H.HPDF_LoadJpegImageFromMem(
            pdf, reinterpret_cast<const HPDF_BYTE*>(jpeg.constData()), static_cast<HPDF_UINT>(jpeg.size()));
        if (!img)
            return;
        H.HPDF_Page_DrawImage(page, img, x, y, static_cast<HPDF_REAL>(H.HPDF_Image_GetWidth(img)),
            static_cast<HPDF_REAL>(H.HPDF_Image_GetHeight(img)));
    };
    auto text = [&](float size, float x, float y, const QString& line) {
        H.HPDF_Page_BeginText(page);
        H.HPDF_Page_SetFontAndSize(page, font, size);
        // The bytes must be GBK because the font was fetched with a GBK encoding. The converted
        // text is a temporary that lives until the call returns.
        H.HPDF_Page_TextOut(page, x, y, ToGbk(line).c_str());
        H.HPDF_Page_EndText(page);
    };
    // Offsets are subtracted from the page height, about 842 points for A4, so the logo's lower
    // edge lies near y = 692.
    image(logo, 170, static_cast<float>(h - 150));
    // Sixteen full-width characters at 30 points take 480 points, so the title runs from x = 65 to
    // 545 on a page about 595 wide.
    text(30, 65, static_cast<float>(h - 200), QStringLiteral("应收账款债权凭证（合同）流转业务"));
    text(24, 150, static_cast<float>(h - 260), QStringLiteral("Quorvel扫一扫，向我转让债权"));
    image(code, 150, static_cast<float>(h - 600));
    H.HPDF_Page_BeginText(page);
    H.HPDF_Page_SetFontAndSize(page, font, 18);
    H.HPDF_Page_SetTextLeading(page, 16);
    // ShowTextNextLine moves down by the leading before it draws, so the first line lands at h -
    // 636, not h - 620, and a fifth at h - 700. An empty string just moves down, which makes the
    // blank lines.
    H.HPDF_Page_MoveTextPos(page, 150, static_cast<float>(h - 620));
    for (const QString& line : QrCodePdfLines(content))
        H.HPDF_Page_ShowTextNextLine(page, ToGbk(line).c_str());
    H.HPDF_Page_EndText(page);
    if (bad())
        return fail(QStringLiteral("draw %1").arg(errors.error, 4, 16, QLatin1Char('0')));

    if (H.HPDF_SaveToStream(pdf) != HPDF_OK || bad())
        return fail(QStringLiteral("save %1").arg(errors.error, 4, 16, QLatin1Char('0')));
    QByteArray bytes(static_cast<qsizetype>(H.HPDF_GetStreamSize(pdf)), '\0');
    // In and out: the room in `bytes` before the read, the number of bytes delivered after it.
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(bytes.size());
    // Rewinds the stream so that the read starts at the document's first byte.
    H.HPDF_ResetStream(pdf);
    const HPDF_STATUS read = H.HPDF_ReadFromStream(pdf, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    // Reaching the end of the stream is a normal outcome when reading the whole of it; the count
    // decides whether the document is complete.
    if ((read != HPDF_OK && read != HPDF_STREAM_EOF) || size != static_cast<HPDF_UINT32>(bytes.size()))
        return fail(QStringLiteral("stream"));
    return bytes;
}
