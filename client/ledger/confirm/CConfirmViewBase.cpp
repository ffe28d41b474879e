/*
 * Queries, lists and opens claims awaiting confirmation for the views derived from it. A query
 * combines the status filter, the current page and the customer's id, which the derived class puts
 * into the field for its side. The list reply is kept and turned into rows, each carrying its
 * record id. Opening a row requests that record and runs a modal window, which OnAppMessage fills
 * when the answer comes. m_pConfirmDlg links these steps: it is set while the window runs and null
 * otherwise.
 */
#include "ledger/confirm/CConfirmViewBase.h"

#include "app/AppHelpers.h"
#include "app/CclaimdeskApp.h"
#include "frame/SessionRequests.h"
#include "ledger/confirm/CDlgCommonConfirm.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CHyperLink2.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// The status filter: text and the BIZSTATE it asks for (-1: every status).
const struct {
    const char* text;
    // Stored as the entry's data in the combo box, so FilterState reads the number and does not
    // depend on the text shown.
    int state;
} kFilterEntries[] = { { "", -1 }, { "待确认", 3 }, { "已同意", 4 }, { "已拒绝", 5 } };

// Without an application object the id is an empty text.
std::string SessionCustId()
{
    const CclaimdeskApp* app = theAppPtr();
    return app ? app->m_loginResponse.custid() : std::string();
}

QString IntroUrl()
{
    const CclaimdeskApp* app = theAppPtr();
    return app ? FromGbk(app->m_loginResponse.offsetservintrourl()).trimmed() : QString();
}

CPagedListView::Options ConfirmOptions()
{
    CPagedListView::Options o;
    o.clampPage = false; // the page stays where the customer put it, as the list replies say
    o.noSelectionText = QString();
    return o;
}
} // namespace

// The order must match the values FillList passes to AddRow, eight in both places. The widths are
// not shares of 1: with 0.15 and 0.2 for the two variable columns they add up to 1.7.
QList<CPagedListView::Column> CConfirmViewBase::ConfirmColumns(double amountFraction, double createTimeFraction)
{
    return {
        { QStringLiteral("债权代码"), 0.2 },
        { QStringLiteral("债权人"), 0.3 },
        { QStringLiteral("债务人"), 0.3 },
        { QStringLiteral("债权数额(元)"), amountFraction, Qt::AlignRight },
        { QStringLiteral("到期日期"), 0.2 },
        { QStringLiteral("处理状态"), 0.2 },
        { QStringLiteral("申报时间"), createTimeFraction },
        { QStringLiteral("申报编号"), 0.15 },
    };
}

CConfirmViewBase::CConfirmViewBase(QWidget* parent, int side, double amountFraction, double createTimeFraction)
    : CPagedListView(parent, ConfirmColumns(amountFraction, createTimeFraction), ConfirmOptions())
    , m_nSide(side)
{
    QWidget* top = TopArea();
    auto* label = new QLabel(QStringLiteral("处理状态"), top);
    m_filter = new QComboBox(top);
    m_filter->setObjectName(QStringLiteral("statusFilter"));
    m_filter->setAccessibleName(label->text());
    label->setBuddy(m_filter);
    for (const auto& e : kFilterEntries)
        m_filter->addItem(QString::fromUtf8(e.text), e.state);
    // Entry 1 is "待确认", so the first query asks for state 3. Reordering the table changes this
    // default.
    m_filter->setCurrentIndex(1);
    m_filter->setMinimumWidth(120);
    m_btnQuery = new QPushButton(QStringLiteral("查询"), top);
    m_btnQuery->setObjectName(QStringLiteral("btnQuery"));
    m_btnQuery->setAccessibleName(m_btnQuery->text());
    connect(m_btnQuery, &QPushButton::clicked, this, &CConfirmViewBase::OnQuery);

    m_linkIntro = new CHyperLink2(QStringLiteral("查看业务说明"), IntroUrl(), top);
    m_linkIntro->setObjectName(QStringLiteral("link13645"));
    m_linkAgreement = new CHyperLink2(QStringLiteral("查看服务协议"), QString(), top);
    m_linkAgreement->setObjectName(QStringLiteral("link13646"));
    for (CHyperLink2* link : { m_linkIntro, m_linkAgreement }) {
        link->setAccessibleName(link->text());
        link->SetColours(kLinkColor, kLinkColor, palette().color(QPalette::Highlight));
    }
    // The agreement link stays hidden; its click would ask for the service agreement.
    m_linkAgreement->hide();
    connect(m_linkAgreement, &CHyperLink2::clicked, this, [] { RequestOffsetServiceProtocol(); });

    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(4, 4, 5, 0);
    row->addWidget(label);
    row->addWidget(m_filter);
    row->addSpacing(12);
    row->addWidget(m_btnQuery);
    row->addStretch();
    row->addWidget(m_linkAgreement);
    row->addSpacing(10);
    row->addWidget(m_linkIntro);
}

int CConfirmViewBase::FilterState() const
{
    const QVariant data = m_filter->currentData();
    // An entry without data counts as -1, the same as asking for every status.
    return data.isValid() ? data.toInt() : -1;
}

void CConfirmViewBase::OnViewQuery(int)
{
    // The address may have come with the session after the view was made.
    m_linkIntro->SetURL(IntroUrl());
    QueryPage();
}

void CConfirmViewBase::OnQuery()
{
    // A page number belongs to the filter it was queried with. On page index 4 of state 3,
    // choosing state 4 and querying starts at index 0; querying again with state 4 keeps the page.
    if (FilterState() != m_nQueriedFilter)
        Pager().SetPageIndex(0);
    QueryPage();
}

void CConfirmViewBase::QueryPage()
{
    // Remembered on each query, so that OnQuery compares with the filter last asked for and not
    // with the one last selected.
    m_nQueriedFilter = FilterState();
    ListRequest req;
    // For -1 the field stays unset, which asks for every status; state 4 goes out as the text "4".
    if (m_nQueriedFilter >= 0)
        req.set_bizstate(std::to_string(m_nQueriedFilter));
    // Each derived view decides which side the customer is on; CAccountConfirmView sets the id as
    // the debtor's.
    SetPartyField(req, SessionCustId());
    SendPageRequest(req, kMyRecvAndPay_13518);
}

void CConfirmViewBase::FillList(const ListReply& reply)
{
    // Kept because a later double click may look the record up again, as
    // CAccountConfirmView::RecordIdOfRow does. Rows and kept reply must come from the same list,
    // or a row's id would not be found.
    KeepReply(reply);
    BeginFill();
    for (const auto& r : reply.recvandpaylist()) {
        // The record id is passed apart from the eight column texts, so it belongs to the row
        // without being displayed.
        AddRow({ FromGbk(r.crdcode()), FromGbk(r.creditorname()), FromGbk(r.debtorname()),
                   FormatAmount(FromGbk(r.amount())), FromGbk(r.duedate()), FromGbk(r.bizstate()),
                   FromGbk(r.createtime()), FromGbk(r.crdno()) },
            FromGbk(r.id()));
    }
    // The total comes from the server and not from the rows added; a reply without page
    // information counts as 0.
    EndFill(reply.has_pageinfo() ? reply.pageinfo().total() : 0);
}

void CConfirmViewBase::OnListDoubleClicked()
{
    OpenSelected();
}

void CConfirmViewBase::OpenSelected()
{
    // The window's event loop lets further events reach this view, so a second double click could
    // get here; it is ignored while a window is up.
    if (m_pConfirmDlg)
        return;
    const QList<int> rows = List()->GetSelectedRows();
    if (rows.isEmpty())
        return;
    // With several rows selected, the last in the list is opened. An empty id means that the
    // derived view found no record for it, and nothing is sent.
    const QString id = RecordIdOfRow(rows.back());
    if (id.isEmpty())
        return;
    com::quorvel::tc::common::buff::MyAccountPayMsg_Request req;
    req.set_id(ToGbk(id));
    std::string bytes;
    if (!req.SerializeToString(&bytes))
        return;
    // The request goes out before exec(), which does not return until the window closes. The
    // answer is handled meanwhile by OnAppMessage, from the window's own event loop.
    SendPacket(bytes, kMyAccountPay_13519, kConnBusiness, true);

    // Runs from the double click, never inside a dispatcher case; the window is shown
    // empty until the record arrives.
    QPointer<CDlgCommonConfirm> dlg = new CDlgCommonConfirm(m_nSide, this);
    m_pConfirmDlg = dlg;
    dlg->exec();
    m_pConfirmDlg = nullptr;
    delete dlg.data();
}

CDlgCommonConfirm* CConfirmViewBase::ConfirmDialog() const
{
    return m_pConfirmDlg.data();
}

void CConfirmViewBase::CloseConfirmDialog()
{
    // Queued, so the window closes after the caller has returned to the event loop and not in the
    // middle of its work. Qt discards the call if the window is deleted first.
    if (m_pConfirmDlg)
        QMetaObject::invokeMethod(m_pConfirmDlg.data(), "reject", Qt::QueuedConnection);
}

void CConfirmViewBase::OnAppMessage(AppEvent& e)
{
    switch (e.msg()) {
    case WM_APP_REPLY_RECORD:
        // A record for a window that has closed meanwhile, or a reply without one, is
        // dropped.
        if (auto* reply = e.replyAs<com::quorvel::tc::common::buff::MyAccountPayMsg_Response>()) {
            // The first record alone is used, since OpenSelected asked for a single id.
            if (m_pConfirmDlg && reply->recvandpaylist_size() > 0)
                m_pConfirmDlg->FillRecord(reply->recvandpaylist(0));
        }
        break;
    case WM_APP_REPLY_DETAIL:
        // The offset service is open: the window may submit.
        if (m_pConfirmDlg)
            m_pConfirmDlg->Submit();
        break;
    default:
        break;
    }
}

#include "moc_CConfirmViewBase.cpp"
