/*
 * Lists the offsets a customer is asked to confirm and runs the confirmation window for one of
 * them. Requests leave through QueryPage and the answer arrives in FillList, which keeps the whole
 * reply because a later double click looks the chosen offset up in it by id. While the modal
 * window runs, m_pConfirmDlg points at it, and both the reply handlers and OnAppMessage reach the
 * window through that pointer. The tick box acts on a query only through m_nAwaitingMe.
 */
#include "ledger/offsets/CCrdOffSetConfirmView.h"

#include "app/AppHelpers.h"
#include "app/CclaimdeskApp.h"
#include "ledger/LedgerSession.h"
#include "ledger/offsets/CCrdOffSetConfirmDlg.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "ui/CHyperLink2.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include "MyTradeInfo.pb.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

// The order of the columns is the order of the cells FillList hands to AddRow, so a column added
// or moved here needs the same change there.
QList<CPagedListView::Column> OffsetColumns()
{
    return {
        { QStringLiteral("抵销编号"), 0.2 },
        { QStringLiteral("抵销数额(元)"), 0.15, Qt::AlignRight },
        { QStringLiteral("摘要"), 0.25 },
        { QStringLiteral("业务状态"), 0.13 },
        { QStringLiteral("确认截止时间"), 0.2 },
        { QStringLiteral("确认时间"), 0.15 },
    };
}

CPagedListView::Options OffsetOptions()
{
    return CPagedListView::WideOptions(0.05, false);
}

// The session holds the address as GBK bytes; trimming keeps stray blanks out of the link.
QString CrdOffSetConfirmViewIntroUrl()
{
    return FromGbk(LedgerSession().offsetservintrourl()).trimmed();
}

} // namespace

CCrdOffSetConfirmView::CCrdOffSetConfirmView(QWidget* parent)
    : CPagedListView(parent, OffsetColumns(), OffsetOptions())
{
    setObjectName(QStringLiteral("CCrdOffSetConfirmView"));
    QWidget* top = TopArea();
    m_btnRefresh = new QPushButton(QStringLiteral("刷新"), top);
    m_btnRefresh->setObjectName(QStringLiteral("btn7466"));
    StyleTextButton(m_btnRefresh);
    connect(m_btnRefresh, &QPushButton::clicked, this, &CPagedListView::QueryFirstPage);

    m_checkAwaitingMe = new QCheckBox(QStringLiteral("仅显示待我确认的"), top);
    m_checkAwaitingMe->setObjectName(QStringLiteral("check1388"));
    m_checkAwaitingMe->setAccessibleName(m_checkAwaitingMe->text());
    // Agrees with the initial m_nAwaitingMe of 0, so the first query already asks for the offsets
    // still waiting. The signal connected below, clicked, comes from the user and not from
    // setChecked: code that changes the tick must also update the flag.
    m_checkAwaitingMe->setChecked(true);
    connect(m_checkAwaitingMe, &QCheckBox::clicked, this, &CCrdOffSetConfirmView::OnFilterToggled);

    m_linkIntro = new CHyperLink2(QStringLiteral("查看业务说明"), CrdOffSetConfirmViewIntroUrl(), top);
    m_linkIntro->setObjectName(QStringLiteral("link13645"));
    m_linkIntro->setAccessibleName(m_linkIntro->text());
    m_linkIntro->SetColours(kLinkColor, kLinkColor, palette().color(QPalette::Highlight));

    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(4, 4, 5, 0);
    row->addWidget(m_btnRefresh);
    row->addSpacing(16);
    row->addWidget(m_checkAwaitingMe);
    row->addStretch();
    row->addWidget(m_linkIntro);
}

CCrdOffSetConfirmView::~CCrdOffSetConfirmView() = default;

void CCrdOffSetConfirmView::OnViewQuery(int)
{
    // The address may have come with the session after the view was made.
    m_linkIntro->SetURL(CrdOffSetConfirmViewIntroUrl());
    QueryFirstPage();
}

void CCrdOffSetConfirmView::OnFilterToggled()
{
    // Stored before the query starts, since QueryPage reads this flag and not the box.
    m_nAwaitingMe = m_checkAwaitingMe->isChecked() ? 0 : 1;
    // Another selection starts on its first page (the old index could be past its end).
    QueryFirstPage();
}

void CCrdOffSetConfirmView::QueryPage()
{
    com::quorvel::tc::common::buff::MyOffSetConfirmMsg_Request req;
    // The session's customer id is already GBK, so it goes out without ToGbk.
    req.set_custid(LedgerSession().custid());
    req.set_confirmstate(m_nAwaitingMe == 0 ? "0" : "1");
    SendPageRequest(req, kMyOffSetConfirm_13515);
}

void CCrdOffSetConfirmView::FillList(const ListReply& reply)
{
    // Rows hold only display text and an id; OpenSelected needs the full Offset message, which it
    // later takes from this kept copy.
    KeepReply(reply);
    BeginFill();
    for (const Offset& o : reply.offsetconfirmlist()) {
        AddRow({ FromGbk(o.offsetno()), FormatDecimal(FromGbk(o.offsetamount()), 2), FromGbk(o.summary()),
                   FromGbk(o.contractstatename()), FromGbk(o.signexpiretime()), FromGbk(o.signtime()) },
            FromGbk(o.id()));
    }
    // A reply without page info counts as a total of 0, even if it brought rows.
    EndFill(reply.has_pageinfo() ? reply.pageinfo().total() : 0);
}

void CCrdOffSetConfirmView::OnListDoubleClicked()
{
    OpenSelected();
}

void CCrdOffSetConfirmView::OpenSelected()
{
    // One confirmation window at a time: exec below runs its own event loop, so this method could
    // be entered again before it returns.
    if (m_pConfirmDlg || List()->GetItemCount() == 0)
        return;
    const QString id = FirstSelectedId();
    const ListReply* kept = KeptReply<ListReply>();
    if (id.isEmpty() || !kept)
        return;
    // Ids are compared after decoding, because the row id was stored as FromGbk(o.id()). An id
    // that the kept reply does not hold opens nothing.
    const Offset* offset = FindById(kept->offsetconfirmlist(), id, [](const Offset& o) { return FromGbk(o.id()); });
    if (!offset)
        return;
    // Runs from the double click, never inside a dispatcher case.
    QPointer<CCrdOffSetConfirmDlg> dlg = new CCrdOffSetConfirmDlg(*offset, this);
    // Has to be set before exec: the detail, contract and signing replies arrive while exec is
    // running and find the window through this member.
    m_pConfirmDlg = dlg;
    dlg->exec();
    m_pConfirmDlg = nullptr;
    // If the dialog was destroyed while exec ran, the QPointer is null by now and the delete does
    // nothing.
    delete dlg.data();
}

// Text carried by an event is read as UTF-8 (fromStdString), unlike the protobuf fields of the
// list reply, which are GBK and need FromGbk. Messages other than the three handled here are
// ignored.
void CCrdOffSetConfirmView::OnAppMessage(AppEvent& e)
{
    switch (e.msg()) {
    case WM_APP_REPLY_TEXT:
        ShowHtmlDocument(QString::fromStdString(e.text()), QStringLiteral("债权债务抵销协议"));
        break;
    case WM_APP_REPLY_ERROR_TEXT:
        Warn(QString::fromStdString(e.text()));
        break;
    case WM_APP_REPLY_TEXT2:
        // The contract of an answer: the open window signs and sends it; without one
        // the reply is dropped with the event.
        if (auto* reply = e.replyAs<com::quorvel::tc::common::buff::CreditContractMsg_Response>()) {
            if (m_pConfirmDlg)
                m_pConfirmDlg->SignAndSubmit(*reply);
        }
        break;
    default:
        break;
    }
}

#include "moc_CCrdOffSetConfirmView.cpp"
