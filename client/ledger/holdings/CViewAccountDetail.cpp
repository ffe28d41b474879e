/*
 * Shows the changes of a customer's claims for a date range and sends the same range for a list
 * page, an export or a print. Each request is built through FillRange, which stops it when the
 * range is refused. List replies go straight to FillList, while export and print replies come in
 * through OnAppMessage. Printing needs OnPrint to have chosen a printer first; PrintDetails then
 * opens the document and calls PrintPage for one page after another, with m_nPrinted carrying the
 * position in the records between them.
 */
#include "ledger/holdings/CViewAccountDetail.h"

#include "app/AppHelpers.h"
#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "ledger/LedgerSession.h"
#include "ledger/holdings/LedgerViewHelpers.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CListExport.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPagedPaintDevice>
#include <QPushButton>

namespace pb = com::quorvel::tc::common::buff;

namespace {

const QString kViewAccountDetailTitle = QStringLiteral("债权变动明细");

CPagedListView::Options ViewAccountDetailViewOptions()
{
    return CPagedListView::WideOptions(0.05);
}

// The list's columns (after "序号") and options, the columns fitted to the view's width.
ListLayout ViewAccountDetailLayout()
{
    return FitColumnsToWidth({ { QStringLiteral("日期"), 0.15 }, { QStringLiteral("业务类型"), 0.1 },
                                 { QStringLiteral("数额(元)"), 0.15, Qt::AlignRight },
                                 { QStringLiteral("债权余额(元)"), 0.15, Qt::AlignRight },
                                 { QStringLiteral("转让价款(元)"), 0.15, Qt::AlignRight },
                                 { QStringLiteral("对方客户"), 0.2 }, { QStringLiteral("债权代码"), 0.12 } },
        ViewAccountDetailViewOptions());
}

// ---- Print geometry, in points from the printable origin ----
// Column boundaries x0..x6 and row lines y0..y34 (20 points a row).
constexpr int kX[7] = { 2, 72, 132, 207, 282, 472, 558 };
// Y(0) is 60 and Y(34) is 740. A full first page (two customer rows, a title row, 31 records) and
// a full further page (a title row, 33 records) both come to 34 rows and so end on that same line.
constexpr int Y(int k)
{
    return 60 + 20 * k;
}
// The line between the customer name and number on the first page, and where the name
// is cut so that it never runs into the number.
constexpr int kNameEnd = 420;
// The body font is given in the units of a 600-dpi printer (8.4 points high) and scaled
// to the printer's resolution, so that it fits the 20-point rows everywhere.
constexpr int kFontDpi = 600;

struct PrintColumn {
    const char* title;
    int left, right; // cell rectangle
    int flags;
};
// Most edges lie one point inside the column lines, so that the cell text keeps off the grid. The
// order must match PrintCells, since PrintPage pairs the two by index.
const PrintColumn kPrintColumns[6] = {
    { "日期", kX[0] + 1, kX[1], CPrintRX::kCenterV },
    { "业务类型", kX[1] + 1, kX[2], CPrintRX::kCenterV },
    { "数额(元)", kX[2], kX[3], CPrintRX::kRight | CPrintRX::kCenterV },
    { "债权余额(元)", kX[3], kX[4] - 1, CPrintRX::kRight | CPrintRX::kCenterV },
    { "对方客户", kX[4] + 1, kX[5], CPrintRX::kCenterV },
    { "债权代码", kX[5] + 1, kX[6], CPrintRX::kCenterV },
};

// Gives the cells in the order of kPrintColumns. The amounts are printed as the server sent them,
// without DisplayAmount, and the counterparty column is taken from remark, whereas the list takes
// it from debtname.
QStringList PrintCells(const pb::MyAccountPrintMsg_MyAccountPrintBean& r)
{
    return { FromGbk(r.opdate()), FromGbk(r.ctype()), FromGbk(r.amount()), FromGbk(r.currentbalance()),
        FromGbk(r.remark()), FromGbk(r.crdcode()) };
}

// Text kept inside its rectangle: what does not fit is cut at the right edge.
void PrintClipped(CPrintRX& rx, int left, int top, int right, int bottom, const QString& text, int flags)
{
    QPainter* dc = rx.DC();
    // The clip is set between save and restore, so it does not cut the text and grid lines drawn
    // after this cell.
    dc->save();
    dc->setClipRect(QRect(QPoint(rx.PixelX(left), rx.PixelY(top)), QPoint(rx.PixelX(right), rx.PixelY(bottom))));
    rx.PrintText(left, top, right, bottom, text, flags);
    dc->restore();
}

} // namespace

CViewAccountDetail::CViewAccountDetail(QWidget* parent)
    : CPagedListView(parent, ViewAccountDetailLayout().columns, ViewAccountDetailLayout().options)
    , m_printer(std::make_unique<CPrintRX>())
{
    setObjectName(QStringLiteral("119"));
    // Height and width are in 600-dpi units: 70 * 72 / 600 gives the 8.4 points. PrintDetails
    // scales a copy for the chosen printer, so these values stay unscaled for the next print.
    m_printFont.lfHeight = 70;
    m_printFont.lfWidth = 40;
    m_printFont.lfWeight = 0;
    m_printFont.lfFaceName = QStringLiteral("宋体");

    QWidget* top = TopArea();
    NewDateRangePickers(top, QStringLiteral("6239"), QStringLiteral("1240"), QStringLiteral("日期"), m_start, m_end);
    m_btnQuery = MakeViewActionButton(QStringLiteral("查询"), top, QStringLiteral("7466"));
    m_btnExport = MakeViewActionButton(QStringLiteral("导出"), top, QStringLiteral("1443"));
    m_btnPrint = MakeViewActionButton(QStringLiteral("打印"), top, QStringLiteral("1444"));

    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(4, 4, 4, 0);
    row->setSpacing(6);
    AddDateRange(row, QStringLiteral("日期"), m_start, m_end);
    row->addSpacing(12);
    row->addWidget(m_btnQuery);
    row->addWidget(m_btnExport);
    row->addWidget(m_btnPrint);
    row->addStretch(1);

    List()->setAccessibleName(QStringLiteral("债权变动明细"));
    InitDateRangePickers(m_start, m_end);

    connect(m_btnQuery, &QPushButton::clicked, this, &CPagedListView::QueryFirstPage);
    connect(m_btnExport, &QPushButton::clicked, this, &CViewAccountDetail::OnExport);
    connect(m_btnPrint, &QPushButton::clicked, this, &CViewAccountDetail::OnPrint);
}

CViewAccountDetail::~CViewAccountDetail() = default;

// Fills what the list, export and print requests have in common. On false the customer number is
// not set, and the callers must send nothing.
template <class Request> bool CViewAccountDetail::FillRange(Request& request)
{
    if (!FillDateRange(request, m_start, m_end))
        return false;
    request.set_custno(LedgerSession().custno());
    return true;
}

void CViewAccountDetail::QueryPage()
{
    pb::MyAccountDetailMsg::Request request;
    if (!FillRange(request))
        return;
    SendPageRequest(request, kMyAccountDetail_13013);
}

void CViewAccountDetail::OnExport()
{
    pb::MyAccountDetailMsg::Request request;
    if (FillRange(request))
        SendPacket(request.SerializeAsString(), kMyAccountDetail_13034, kConnBusiness, true);
}

void CViewAccountDetail::OnPrint()
{
    pb::MyAccountPrintMsg::Request request;
    // The range is checked first, so a refused range never opens the printer selection. Any result
    // of SelectPrinter other than 0 ends the call before a request is sent.
    if (!FillRange(request) || m_printer->SelectPrinter(this) != 0)
        return;
    SendPacket(request.SerializeAsString(), kMyAccountPrint_13061, kConnBusiness, true);
}

void CViewAccountDetail::FillList(const Reply& reply)
{
    BeginFill();
    // The cells follow the column order of ViewAccountDetailLayout. The rows get an empty id, as
    // nothing in this view looks a record up by its row.
    for (const auto& r : reply.accountdetail())
        AddRow({ FromGbk(r.opdate()), FromGbk(r.ctype()), DisplayAmount(r.amount()), DisplayAmount(r.currentbalance()),
                   DisplayAmount(r.price()), FromGbk(r.debtname()), FromGbk(r.crdcode()) },
            QString());
    List()->setUpdatesEnabled(true);
}

XlsExportDescription CViewAccountDetail::ExportDescription()
{
    using H = XlsExportHeaderCell;
    XlsExportDescription d;
    d.sheetName = kViewAccountDetailTitle;
    d.emptyText = QStringLiteral("没有债权变动明细记录！");
    // The records and the column fields are named by strings, so the compiler does not notice when
    // a name no longer fits the message.
    d.recordsField = QStringLiteral("ACCOUNTDETAIL");
    d.titleRow = 3;
    d.headerCells = { H::Label(1, 0, QStringLiteral("客户名称:")), H::From(1, 1, H::Source::CustName, 2),
        H::Label(1, 3, QStringLiteral("客户号:")), H::From(1, 4, H::Source::CustNo, 3),
        H::Label(2, 0, QStringLiteral("导出日期:")), H::From(2, 1, H::Source::ExportDate, 6) };
    d.columns = {
        { QStringLiteral("日期"), 4000, QStringLiteral("OPDATE"), XlsValue::AsSent, XlsCellKind::Bits8, {} },
        { QStringLiteral("业务类型"), 3000, QStringLiteral("CTYPE"), XlsValue::AsSent, XlsCellKind::Utf16, {} },
        { QStringLiteral("数额(元)"), 4000, QStringLiteral("AMOUNT"), XlsValue::Amount2, XlsCellKind::Bits8, {} },
        { QStringLiteral("债权余额(元)"), 4000, QStringLiteral("CURRENTBALANCE"), XlsValue::Amount2, XlsCellKind::Bits8,
            {} },
        { QStringLiteral("转让价款(元)"), 4000, QStringLiteral("PRICE"), XlsValue::Amount2, XlsCellKind::Bits8, {} },
        { QStringLiteral("对方客户"), 8000, QStringLiteral("DEBTNAME"), XlsValue::AsSent, XlsCellKind::Utf16, {} },
        { QStringLiteral("债权代码"), 4000, QStringLiteral("CRDCODE"), XlsValue::AsSent, XlsCellKind::Bits8, {} },
    };
    // Zero-based indexes into d.columns: the amount, the balance and the price. They must be moved
    // along when a column is inserted before them.
    d.rightAligned = { 2, 3, 4 };
    return d;
}

void CViewAccountDetail::ExportToExcel(const Reply& reply)
{
    CListExport::ExportToExcel(this, ExportDescription(), reply);
}

int CViewAccountDetail::PrintPageCount(int records)
{
    if (records <= kFirstPageRecords)
        return 1;
    // The remainder after the first page is divided by 33 and rounded up. With 64 records it is 1
    // + (33 + 32) / 33 = 2 pages; with 65 it is 1 + (34 + 32) / 33 = 3.
    return 1 + (records - kFirstPageRecords + kPageRecords - 1) / kPageRecords;
}

void CViewAccountDetail::PrintDetails(const PrintReply& reply)
{
    if (reply.accountdetail_size() <= 0) {
        Warn(QStringLiteral("没有可以打印的记录！"));
        return;
    }
    if (!m_printer->Printer())
        return; // no printer was chosen for this reply
    const int records = reply.accountdetail_size();
    const int pages = PrintPageCount(records);
    // PrintPage takes its records from this position on, so it must be back at 0 before each
    // document.
    m_nPrinted = 0;

    CPrintRX& rx = *m_printer;
    rx.BeginDocument();
    // The first page is begun before the loop because the title and customer rows go only on it.
    // The loop therefore begins pages from the second on, and the last page is ended after it.
    bool ok = rx.BeginPage() == 0;
    if (ok) {
        rx.SetCurrentFont(0);
        rx.SetFontVariant(0, 3);
        rx.SelectCurrentFont();
        rx.PrintText(3, 20, 558, 56, kViewAccountDetailTitle, CPrintRX::kCenterH | CPrintRX::kCenterV);

        rx.SetFontVariant(0, 0);
        rx.SelectCurrentFont();
        const auto& s = LedgerSession();
        PrintClipped(
            rx, 3, Y(0), kNameEnd, Y(1), QStringLiteral("客户名:") + FromGbk(s.custname()), CPrintRX::kCenterV);
        rx.PrintText(
            kNameEnd + 1, Y(0), 558, Y(1), QStringLiteral("客户号:") + FromGbk(s.custno()), CPrintRX::kCenterV);
        rx.PrintText(3, Y(1), 558, Y(2),
            QStringLiteral("打印时间:") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
            CPrintRX::kCenterV);

        const int dpiX = rx.Printer()->logicalDpiX();
        const int dpiY = rx.Printer()->logicalDpiY();
        CPrintRX::LOGFONT body = m_printFont;
        // On a 300-dpi printer the height 70 becomes 70 * 300 / 600 = 35 device units, which is
        // the same size on paper. Height follows the vertical resolution and width the horizontal
        // one, as the two can differ.
        body.lfHeight = CPrintRX::MulDiv(m_printFont.lfHeight, dpiY, kFontDpi);
        body.lfWidth = CPrintRX::MulDiv(m_printFont.lfWidth, dpiX, kFontDpi);
        // The count is read before AddFont, so that it is the index of the font about to be added.
        const int slot = rx.FontCount();
        rx.AddFont(body);
        rx.SetCurrentFont(slot);
        rx.SetFontVariant(slot, 0);
        rx.SelectCurrentFont();

        for (int page = 1; ok && page <= pages; ++page) {
            if (page > 1) {
                rx.EndPage();
                // A page that cannot be begun clears ok, which skips PrintPage, ends the loop and
                // leads to the abort below. On success the body font is selected again before
                // anything is drawn on the new page.
                ok = rx.BeginPage() == 0;
                if (ok)
                    rx.SelectCurrentFont();
            }
            if (ok)
                PrintPage(page, pages, reply);
        }
    }
    if (!ok) {
        rx.AbortDocument();
        rx.EndDocument();
        Warn(QStringLiteral("打印失败！"));
        return;
    }
    rx.EndPage();
    rx.EndDocument();
}

// Draws one page and moves m_nPrinted past its records, so pages must be printed in ascending
// order and once each. With 40 records the first page takes 31 and the second takes min(33, 40 -
// 31) = 9.
void CViewAccountDetail::PrintPage(int page, int pages, const PrintReply& reply)
{
    CPrintRX& rx = *m_printer;
    const bool first = page == 1;
    const int titleRow = first ? 2 : 0;
    const int capacity = first ? kFirstPageRecords : kPageRecords;
    const int count = std::min(capacity, reply.accountdetail_size() - m_nPrinted);

    // Column titles, centred both ways between the column lines.
    for (int c = 0; c < 6; ++c)
        rx.PrintText(kX[c], Y(titleRow), kX[c + 1], Y(titleRow + 1), QString::fromUtf8(kPrintColumns[c].title),
            CPrintRX::kCenterH | CPrintRX::kCenterV);

    // Records.
    for (int k = 0; k < count; ++k) {
        const QStringList cells = PrintCells(reply.accountdetail(m_nPrinted + k));
        const int top = Y(titleRow + 1 + k);
        for (int c = 0; c < 6; ++c) {
            const PrintColumn& col = kPrintColumns[c];
            PrintClipped(rx, col.left, top, col.right, top + 20, cells.at(c), col.flags);
        }
    }
    m_nPrinted += count;

    // Grid.
    const QPen pen(Qt::black, 1, Qt::SolidLine);
    // There is one line more than there are rows. The first page has two customer rows and a title
    // row above the records, hence 4 + count; other pages have only the title row, hence 2 +
    // count. Nine records on a second page give 11 lines, the last at Y(10) = 260.
    const int lines = (first ? 4 : 2) + count;
    const int bottom = Y(lines - 1);
    for (int k = 0; k < lines; ++k)
        rx.PrintLine(pen, kX[0], Y(k), kX[6], Y(k));
    // The inner column lines start at the title row, so they do not cut through the customer name
    // and print time above it. The outer borders run from Y(0).
    for (int c = 1; c <= 5; ++c)
        rx.PrintLine(pen, kX[c], Y(titleRow), kX[c], bottom);
    rx.PrintLine(pen, kX[0], Y(0), kX[0], bottom);
    rx.PrintLine(pen, kX[6], Y(0), kX[6], bottom);
    if (first)
        rx.PrintLine(pen, kNameEnd, Y(0), kNameEnd, Y(1));

    // The footer starts at 742, just below the lowest possible grid line at 740, and keeps its
    // place on a page that is only partly filled.
    rx.PrintText(3, 742, 558, 748, QStringLiteral("第%1页/共%2页").arg(page).arg(pages), CPrintRX::kCenterH);
}

void CViewAccountDetail::OnAppMessage(AppEvent& e)
{
    // Both replies may open message boxes or dialogs, so they are handled in the view's own event.
    // A payload that replyAs does not return as the expected type is ignored.
    if (e.msg() == WM_APP_EXPORT_REPLY) {
        if (const auto* reply = e.replyAs<Reply>())
            ExportToExcel(*reply);
    } else if (e.msg() == WM_APP_PRINT_REPLY) {
        if (const auto* reply = e.replyAs<PrintReply>())
            PrintDetails(*reply);
    }
}

#include "moc_CViewAccountDetail.cpp"
