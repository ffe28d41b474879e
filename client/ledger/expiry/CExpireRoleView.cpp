/*
 * Shows the expiring claims for one of several roles, where role_ supplies the title, the message
 * types and the extra counterparty columns. Queries and exports share BuildRequest but go out
 * under different types; a list reply is shown by FillList, while an export reply arrives through
 * OnAppMessage and becomes a workbook. m_lastFilter and m_asked remember the last filter sent,
 * which lets OnQuery tell a refresh from a new search. The screen columns, the row cells and the
 * export columns are three separate lists that must keep the same order.
 */
#include "ledger/expiry/CExpireRoleView.h"

#include "app/AppHelpers.h"
#include "ledger/LedgerSession.h"
#include "ledger/expiry/ExpiryRoles.h"
#include "ledger/holdings/LedgerViewHelpers.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CListExport.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pb = com::quorvel::tc::common::buff;

namespace {

// Nine fixed columns come first, then the role's counterparties, then the managing company.
// FillList relies on this order.
QList<CPagedListView::Column> ExpireRoleViewColumns(const ExpiryRoleInfo& role)
{
    QList<CPagedListView::Column> c = {
        { QStringLiteral("债权代码"), 0.13 },
        { QStringLiteral("初始登记日期"), 0.13 },
        { QStringLiteral("债权到期日期"), 0.13 },
        { QStringLiteral("债权依据（合同）"), 0.13 },
        { QStringLiteral("债权数额（元）"), 0.13, Qt::AlignRight },
        { QStringLiteral("持有人"), 0.13 },
        { QStringLiteral("持有人客户号"), 0.13 },
        { QStringLiteral("业务状态"), 0.13 },
        { QStringLiteral("业务品种"), 0.13 },
    };
    for (const ExpiryCounterparty& p : role.counterparties)
        c.append({ p.header, 0.13 });
    c.append({ QStringLiteral("债权管理公司"), 0.13 });
    return c;
}

CPagedListView::Options ExpireRoleViewOptions()
{
    return ExpiryListOptions(CPager::Format::Summary, QStringLiteral("债权到期日开始时间不能大于结束时间"));
}

QString Counterparty(const pb::ExpireManagementBean& b, const QString& field)
{
    // Only DEBTORCUSTNAME selects the debtor; any other field name gives the creditor. A role with
    // a third kind of counterparty needs its own case here.
    return FromGbk(field == QLatin1String("DEBTORCUSTNAME") ? b.debtorcustname() : b.creditorcustname());
}

} // namespace

// The base class is constructed before role_, so the columns cannot be taken from the member and
// ExpiryRoleOf is called a second time.
CExpireRoleView::CExpireRoleView(ExpiryRole role, QWidget* parent)
    : CPagedListView(parent, ExpireRoleViewColumns(ExpiryRoleOf(role)), ExpireRoleViewOptions())
    , role_(ExpiryRoleOf(role))
{
    QWidget* top = TopArea();
    m_editCode = new QLineEdit(top);
    m_editCode->setObjectName(QStringLiteral("edit1006"));
    m_editCode->setAccessibleName(QStringLiteral("债权代码"));
    m_editCode->setMinimumWidth(150);
    // Creates the pickers and stores them in m_start and m_end, so it must come before the calls
    // that use them.
    NewDateRangePickers(top, QStringLiteral("dateFrom"), QStringLiteral("dateTo"), QStringLiteral("债权到期日"), m_start, m_end);
    InitDateRangePickers(m_start, m_end);
    m_btnQuery = MakeViewActionButton(QStringLiteral("查询"), top, QStringLiteral("btn1048"));
    m_btnClear = MakeViewActionButton(QStringLiteral("清空"), top, QStringLiteral("btnClear"));
    m_btnExport = MakeViewActionButton(QStringLiteral("导出"), top, QStringLiteral("btnExport"));
    List()->setAccessibleName(role_.title);

    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(4, 4, 4, 0);
    row->setSpacing(6);
    row->addWidget(NewStaticLabel(QStringLiteral("债权代码"), top));
    row->addWidget(m_editCode);
    row->addSpacing(12);
    AddDateRange(row, QStringLiteral("债权到期日"), m_start, m_end);
    row->addSpacing(12);
    row->addWidget(m_btnQuery);
    row->addWidget(m_btnClear);
    row->addWidget(m_btnExport);
    row->addStretch(1);

    connect(m_btnQuery, &QPushButton::clicked, this, &CExpireRoleView::OnQuery);
    connect(m_btnClear, &QPushButton::clicked, this, &CExpireRoleView::OnClear);
    connect(m_btnExport, &QPushButton::clicked, this, &CExpireRoleView::RequestExport);
}

CExpireRoleView::~CExpireRoleView() = default;

// Ignores its argument and asks for the current page, without the return to the first page that
// OnQuery may make.
void CExpireRoleView::OnViewQuery(int)
{
    QueryPage();
}

bool CExpireRoleView::BuildRequest(Request& request, QString* filter)
{
    QString start, end;
    // With an invalid range the function stops before it touches the request or the filter, and
    // both callers then send nothing.
    if (!ReadDateRange(m_start, m_end, start, end))
        return false;
    request.set_startcrdexpiredate(ToGbk(start));
    request.set_endcrdexpiredate(ToGbk(end));
    request.set_crdcode(ToGbk(m_editCode->text()));
    request.set_custid(LedgerSession().custid());
    // The separator keeps the borders between the fields: code "12" with nothing after it differs
    // from "1" followed by "2". OnQuery builds the same key for its comparison, so parts and order
    // must match in both places.
    if (filter)
        *filter = m_editCode->text() + QChar(0x1f) + start + QChar(0x1f) + end;
    return true;
}

void CExpireRoleView::QueryPage()
{
    Request request;
    QString filter;
    if (!BuildRequest(request, &filter))
        return;
    // Stored only once the range has passed, so a rejected query leaves the filter of the last one
    // sent in place.
    m_lastFilter = filter;
    m_asked = true;
    SendPageRequest(request, role_.listType);
}

void CExpireRoleView::OnQuery()
{
    // A changed filter gives a new result: its first page, not the old page number of it.
    const QString filter = m_editCode->text() + QChar(0x1f) + DateText(m_start) + QChar(0x1f) + DateText(m_end);
    // Until something has been asked, m_lastFilter holds no real filter and is not compared.
    // Example: at page index 3 for code "A", changing the code to "B" sets the index to 0, while
    // pressing the button again with "A" reloads index 3.
    if (m_asked && filter != m_lastFilter)
        Pager().SetPageIndex(0);
    QueryPage();
}

// Resets the fields without a query, so the rows stay until the next one. If the filter has
// changed by then, OnQuery goes back to the first page.
void CExpireRoleView::OnClear()
{
    m_editCode->clear();
    InitDateRangePickers(m_start, m_end);
}

void CExpireRoleView::RequestExport()
{
    Request request;
    // The export uses the fields as they are now, which may differ from the list on screen.
    // Passing null leaves m_lastFilter alone, so an export does not affect the paging.
    if (BuildRequest(request, nullptr))
        SendPacket(request.SerializeAsString(), role_.exportType, kConnBusiness, true);
}

QString CExpireRoleView::TotalsText(const std::string& totalAmountGbk)
{
    return QStringLiteral("债权数额合计：%1元").arg(ExpiryAmount(totalAmountGbk));
}

void CExpireRoleView::FillList(const Reply& reply)
{
    BeginFill();
    for (const pb::ExpireManagementBean& b : reply.guaranteecrdlist()) {
        QStringList cells = { FromGbk(b.crdcode()), FromGbk(b.lenddate()), FromGbk(b.crdexpiredate()),
            FromGbk(b.originalcontract()), ExpiryAmount(b.holdamount()), FromGbk(b.holdcustname()),
            FromGbk(b.holdcustno()), FromGbk(b.crdstatename()), FromGbk(b.biztypename()) };
        // The counterparties come from the same role list as the headers, so both have the same
        // number and order.
        for (const ExpiryCounterparty& p : role_.counterparties)
            cells << Counterparty(b, p.field);
        cells << FromGbk(b.orgname());
        AddRow(cells, QString());
    }
    // The server's total is signed; a negative one means no rows, not billions of pages.
    const long long total = reply.has_pageinfo() ? reply.pageinfo().total() : 0;
    // A negative total is passed on as 0. The amount in the totals text is the server's figure,
    // not a sum of the rows on this page.
    EndFill(total < 0 ? 0 : total, TotalsText(reply.totalcrdamount()));
}

XlsExportDescription CExpireRoleView::ExportDescription(const Reply& reply) const
{
    using H = XlsExportHeaderCell;
    const bool guarantor = role_.role == ExpiryRole::Guarantor;
    // The second label stands right after the first value, so labelColumn must equal 1 + span. For
    // the guarantor the value covers columns 1 to 5 and the label is in 6; for the other roles it
    // covers 1 to 4 and the label is in 5.
    const int labelColumn = guarantor ? 6 : 5;
    const int span = guarantor ? 5 : 4;
    XlsExportDescription d;
    d.sheetName = role_.title;
    d.emptyText = role_.emptyText;
    d.recordsField = QStringLiteral("GUARANTEECRDLIST");
    d.titleRow = 3;
    // Built apart from the list below because its cell kind and span are set after Label has made
    // it.
    H total = H::Label(2, 1, ExpiryAmount(reply.totalcrdamount()));
    total.kind = XlsCellKind::Bits8;
    total.span = span;
    d.headerCells = { H::Label(1, 0, QStringLiteral("客户名称:")), H::From(1, 1, H::Source::CustName, span),
        H::Label(1, labelColumn, QStringLiteral("客户号:")), H::From(1, labelColumn + 1, H::Source::CustNo, 5),
        H::Label(2, 0, QStringLiteral("债权数额合计（元）:")), total,
        H::Label(2, labelColumn, QStringLiteral("导出日期:")), H::From(2, labelColumn + 1, H::Source::ExportDate, 5) };
    // The cast is valid only because recordsField names the list of ExpireManagementBean records;
    // pointing the export at another list would need another type here.
    const auto amount = [](const google::protobuf::Message& m) {
        return ExpiryAmount(static_cast<const pb::ExpireManagementBean&>(m).holdamount());
    };
    using K = XlsCellKind;
    // Only the amount column has a formatter, the same ExpiryAmount that the screen uses, so both
    // show an amount alike. The others have none.
    d.columns = {
        { QStringLiteral("债权代码"), 5000, QStringLiteral("CRDCODE"), XlsValue::AsSent, K::Bits8, {} },
        { QStringLiteral("初始登记日期"), 4000, QStringLiteral("LENDDATE"), XlsValue::AsSent, K::Bits8, {} },
        { QStringLiteral("债权到期日期"), 4000, QStringLiteral("CRDEXPIREDATE"), XlsValue::AsSent, K::Utf16, {} },
        { QStringLiteral("债权依据（合同）"), 6000, QStringLiteral("ORIGINALCONTRACT"), XlsValue::AsSent, K::Utf16,
            {} },
        { QStringLiteral("债权数额（元）"), 4000, QStringLiteral("HOLDAMOUNT"), XlsValue::AsSent, K::Bits8, amount },
        { QStringLiteral("持有人"), 6000, QStringLiteral("HOLDCUSTNAME"), XlsValue::AsSent, K::Utf16, {} },
        { QStringLiteral("持有人客户号"), 5000, QStringLiteral("HOLDCUSTNO"), XlsValue::AsSent, K::Bits8, {} },
        { QStringLiteral("业务状态"), 4000, QStringLiteral("CRDSTATENAME"), XlsValue::AsSent, K::Utf16, {} },
        { QStringLiteral("业务品种"), 6500, QStringLiteral("BIZTYPENAME"), XlsValue::AsSent, K::Utf16, {} },
    };
    for (const ExpiryCounterparty& p : role_.counterparties)
        d.columns.append({ p.header, 6000, p.field, XlsValue::AsSent, K::Utf16, {} });
    d.columns.append(
        { QStringLiteral("债权管理公司"), 8000, QStringLiteral("ORGNAME"), XlsValue::AsSent, K::Utf16, {} });
    // Counts from zero: index 4 is the amount. It stays right for every role because the role's
    // own columns are appended after the fixed ones.
    d.rightAligned = { 4 };
    return d;
}

void CExpireRoleView::ExportToExcel(const Reply& reply)
{
    CListExport::ExportToExcel(this, ExportDescription(reply), reply);
}

void CExpireRoleView::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter presses the button that has the focus, so on 清空 it clears and does not query. With
        // the focus elsewhere, or on a disabled button, it runs the query.
        auto* button = qobject_cast<QPushButton*>(focusWidget());
        if (button && button->isEnabled())
            button->click();
        else
            OnQuery();
        return;
    }
    CPagedListView::keyPressEvent(e);
}

void CExpireRoleView::OnAppMessage(AppEvent& e)
{
    // Export replies have the same type as list replies, and the message id tells them apart. A
    // message without such a reply is ignored.
    if (e.msg() == WM_APP_EXPORT_REPLY)
        if (const auto* reply = e.replyAs<Reply>())
            ExportToExcel(*reply);
}

#include "moc_CExpireRoleView.cpp"
