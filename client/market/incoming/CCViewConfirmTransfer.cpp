/*
 * Shows a paged list of transfers and lets the customer cancel, confirm or pay for the selected
 * one. QueryPage sends the request, FillList keeps the reply and builds the rows from it, and
 * OnSelChanged looks the selected row up in that kept reply and copies the record to m_current.
 * The action buttons work on m_current, not on the list, so it has to follow the selection.
 * Cancelling and confirming share one modal dialog, while paying hands the transfer's id to a
 * FeePaymentSteps object.
 */
#include "market/incoming/CCViewConfirmTransfer.h"

#include "app/AppHelpers.h"
#include "market/FeePaymentSteps.h"
#include "market/IncomingTransferRules.h"
#include "market/MarketSession.h"
#include "market/incoming/CDlgInTransferConfirm.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CMyListCtrl.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

namespace qvpb = com::quorvel::tc::common::buff;

namespace {

const QColor kButtonText(28, 67, 119);

// The order must match the cells that FillList passes to AddRow: eight columns, eight texts, the
// two amounts in fourth and fifth place.
QList<CPagedListView::Column> Columns()
{
    return {
        { QStringLiteral("转让时间"), 0.4 },
        { QStringLiteral("出让人"), 0.3 },
        { QStringLiteral("债权代码"), 0.25 },
        { QStringLiteral("债权数额(元)"), 0.2, Qt::AlignRight },
        { QStringLiteral("转让价款(元)"), 0.2, Qt::AlignRight },
        { QStringLiteral("受让人"), 0.3 },
        { QStringLiteral("业务状态"), 0.5 },
        { QStringLiteral("截止时间"), 0.4 },
    };
}

CPagedListView::Options ViewOptions()
{
    CPagedListView::Options o;
    o.pageSize = 20;
    o.clampPage = false;
    o.noSelectionText = QString();
    // The page jump is hidden; should it be shown, it speaks this list's own texts.
    o.pager.jumpInvalid = QStringLiteral("跳转页数输入有误，请重新输入！");
    o.pager.jumpTooLarge = QStringLiteral("转到的页面已经超出最大页数！");
    return o;
}

QPushButton* MakeActionButton(const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setAccessibleName(text);
    b->setCursor(Qt::PointingHandCursor);
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, kButtonText);
    b->setPalette(p);
    return b;
}

} // namespace

CCViewConfirmTransfer::CCViewConfirmTransfer(QWidget* parent)
    : CPagedListView(parent, Columns(), ViewOptions())
{
    QWidget* top = TopArea();
    m_btnRefresh = MakeActionButton(QStringLiteral("刷新"), top);
    m_btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    m_checkFilter = new QCheckBox(QStringLiteral("仅显示待我确认受让和支付服务费的"), top);
    m_checkFilter->setObjectName(QStringLiteral("checkFilter"));
    m_checkFilter->setAccessibleName(m_checkFilter->text());
    m_btnCancel = MakeActionButton(QStringLiteral("取消"), top);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnConfirm = MakeActionButton(QStringLiteral("确认"), top);
    m_btnConfirm->setObjectName(QStringLiteral("btnConfirm"));
    m_btnPay = MakeActionButton(QStringLiteral("支付"), top);
    m_btnPay->setObjectName(QStringLiteral("btnPay"));
    // Nothing is selected before the first list reply.
    SetActions(false, false, false);

    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(4, 4, 5, 0);
    row->addWidget(m_btnRefresh);
    row->addSpacing(12);
    row->addWidget(m_checkFilter);
    row->addStretch();
    row->addWidget(m_btnCancel);
    row->addWidget(m_btnConfirm);
    row->addWidget(m_btnPay);

    connect(m_btnRefresh, &QPushButton::clicked, this, [this] { QueryFirstPage(); });
    // clicked comes from a user's click and not from setChecked, so changing the box from code
    // sends no request.
    connect(m_checkFilter, &QCheckBox::clicked, this, [this] { QueryFirstPage(); });
    connect(m_btnCancel, &QPushButton::clicked, this, &CCViewConfirmTransfer::OnCancelClicked);
    connect(m_btnConfirm, &QPushButton::clicked, this, &CCViewConfirmTransfer::OnConfirmClicked);
    connect(m_btnPay, &QPushButton::clicked, this, &CCViewConfirmTransfer::OnPayFee);
    connect(List(), &QTableWidget::itemSelectionChanged, this, &CCViewConfirmTransfer::OnSelChanged);
    // The page size follows the list's own height.
    List()->installEventFilter(this);
}

CCViewConfirmTransfer::~CCViewConfirmTransfer() = default;

bool CCViewConfirmTransfer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == List() && event->type() == QEvent::Resize) {
        // The new size counts from the next request; a resize does not ask again.
        m_nPageSize = IncomingTransferRules::PageSizeForListHeight(List()->contentsRect().height());
    }
    return CPagedListView::eventFilter(watched, event);
}

// Sends the request for the pager's current page. m_nPageSize may have changed since the last
// request, and with it the page a record falls on: record 41 is on page 3 at 20 rows a page but on
// page 5 at 10.
void CCViewConfirmTransfer::QueryPage()
{
    const auto& session = MarketSession();
    // The pager counts pages with the size the request asks for.
    Pager().SetPageSize(m_nPageSize);
    qvpb::MyHoldTransferSign::Request req;
    req.set_showcount(m_nPageSize);
    req.set_currentpage(Pager().RequestPage());
    req.set_custno(session.custno());
    req.set_state(m_checkFilter->isChecked() ? "6" : "7");
    req.set_custid(session.custid());
    SendPacket(req.SerializeAsString(), kMyHoldTransferSign_13808, kConnBusiness, true);
}

// Keeps the reply before building the rows, because OnSelChanged, which runs at the end, finds the
// record in it by the id stored with the row.
void CCViewConfirmTransfer::FillList(const ListReply& reply)
{
    KeepReply(reply);
    BeginFill();
    for (const Transfer& t : reply.holdtransfersignlist()) {
        // Two fields describe the state: statevalue feeds the rules for the deadline and the
        // buttons, while state is only the text in the column.
        const QString state = FromGbk(t.statevalue());
        AddRow({ FromGbk(t.createdate()), FromGbk(t.outcustname()), FromGbk(t.crdcode()),
                   FormatAmount(FromGbk(t.transferamount())), FormatDecimal(FromGbk(t.price()), 2),
                   FromGbk(t.incustname()), FromGbk(t.state()),
                   IncomingTransferRules::DeadlineText(state, FromGbk(t.regdate()), FromGbk(t.expiretime())) },
            FromGbk(t.id()));
    }
    // Without page information the total counts as 0, whatever rows came.
    EndFill(reply.has_pageinfo() ? reply.pageinfo().total() : 0);
    if (List()->GetItemCount() > 0) {
        List()->SelectRow(0);
        // Called directly so that the buttons follow row 0 whether or not SelectRow raised the
        // selection signal. A second run only computes the same result again.
        OnSelChanged();
    } else {
        // The kept transfer stays; only the actions go.
        SetActions(false, false, false);
    }
}

// With no row selected it returns early and leaves both m_current and the buttons as they were.
// Otherwise the last selected row decides.
void CCViewConfirmTransfer::OnSelChanged()
{
    const QList<int> rows = List()->GetSelectedRows();
    if (rows.isEmpty())
        return;
    const QString id = RowId(rows.back());
    const ListReply* reply = KeptReply<ListReply>();
    const Transfer* transfer = reply && IsRecordId(id)
        ? FindById(reply->holdtransfersignlist(), id, [](const Transfer& t) { return FromGbk(t.id()); })
        : nullptr;
    if (!transfer) {
        // A row that names no transfer (an id that is no number) offers nothing to act on.
        m_current.Clear();
        SetActions(false, false, false);
        return;
    }
    // This is a copy, so it stays usable after the next reply replaces the kept one.
    m_current = *transfer;
    const auto& session = MarketSession();
    const auto a = IncomingTransferRules::ActionsFor(FromGbk(session.custno()), FromGbk(transfer->incustno()),
        FromGbk(transfer->outcustno()), FromGbk(transfer->statevalue()));
    SetActions(a.cancel, a.confirm, a.pay);
}

void CCViewConfirmTransfer::SetActions(bool cancel, bool confirm, bool pay)
{
    m_btnCancel->setEnabled(cancel);
    m_btnConfirm->setEnabled(confirm);
    m_btnPay->setEnabled(pay);
}

void CCViewConfirmTransfer::OnCancelClicked()
{
    RunConfirmDialog(QStringLiteral("1"));
}

void CCViewConfirmTransfer::OnConfirmClicked()
{
    RunConfirmDialog(QStringLiteral("2"));
}

// Runs the modal dialog for m_current. exec spins its own event loop, so this can be entered again
// while a dialog is up; m_pConfirmDlg is then set and the second call returns. A transfer without
// a valid id, as before the first selection, opens nothing.
void CCViewConfirmTransfer::RunConfirmDialog(const QString& mode)
{
    if (m_pConfirmDlg || !IsRecordId(FromGbk(m_current.id())))
        return;
    QPointer<CDlgInTransferConfirm> dlg = new CDlgInTransferConfirm(m_current, mode, this);
    m_pConfirmDlg = dlg;
    // A receiver may delete the dialog here. The guarded pointer then turns null, exec is skipped
    // and the delete below does nothing.
    emit confirmDialogOpened(dlg);
    if (dlg)
        dlg->exec();
    m_pConfirmDlg = nullptr;
    delete dlg.data();
}

void CCViewConfirmTransfer::OnPayFee()
{
    // Copied, so the payment's id no longer depends on m_current, which changes with the
    // selection.
    const std::string id = m_current.id();
    if (!IsRecordId(FromGbk(id)))
        return;
    // A new payment replaces one still under way: only the last one receives replies.
    delete m_payment.data();
    m_payment = new FeePaymentSteps(this, FeePaymentSteps::kIncomingTransfers);
    FeePaymentSteps* steps = m_payment;
    // Connected before Start so that a signal sent from within Start is not missed. deleteLater
    // lets the steps object finish the function that emitted the signal, and m_payment turns null
    // by itself once the object is gone.
    connect(steps, &FeePaymentSteps::stopped, steps, &QObject::deleteLater);
    connect(steps, &FeePaymentSteps::pageOpened, steps, &QObject::deleteLater);
    if (!steps->Start(id))
        delete steps;
}

#include "moc_CCViewConfirmTransfer.cpp"
