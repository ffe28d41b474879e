/*
 * Hosts the unpaid-orders page and acts as the switchboard for the messages that concern it.
 * Replies enter through event(), which passes order details to a waiting details dialog, payments
 * to OnPayOrder, refusals to OnPayError and password verdicts to the order pane's own dialog.
 * Refreshing always goes through the page's QueryOrders, whether a command, a tab change, a
 * refresh message or the closing of the payment wait dialog asks for it.
 */
#include "market/invest/CInvestmentDownFormView.h"

#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "market/OrderInfoOwner.h"
#include "market/invest/CBuyinOrderInfoDlg.h"
#include "market/invest/CHistoryInvestmentDlg.h"
#include "market/invest/CInCompleteOrderDlg.h"
#include "market/invest/COrderInfoDlg.h"
#include "market/invest/CPayInfoDlg.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "security/CTradePwdDlg.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qvpb = com::quorvel::tc::common::buff;

// The signal is connected after addTab on purpose to note: adding the first tab already makes it
// current, so connecting earlier would send a query while the pane is still being built.
CInvestmentDownFormView::CInvestmentDownFormView(QWidget* parent)
    : CViewBase(parent)
{
    setObjectName(QStringLiteral("CInvestmentDownFormView"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tab1027"));
    m_pageIncomplete = new CInCompleteOrderDlg(m_tabs);
    m_tabs->addTab(m_pageIncomplete, QStringLiteral("投资订单"));
    m_tabs->setAccessibleName(QStringLiteral("投资订单"));
    // Built, never shown: no tab of the pane shows the order history.
    m_pageHistory = new CHistoryInvestmentDlg(this);
    m_pageHistory->hide();
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 10, 8, 0);
    main->addWidget(m_tabs);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0)
            m_pageIncomplete->QueryOrders();
    });
}

void CInvestmentDownFormView::OnViewQuery(int commandId)
{
    if (commandId == 2881 || commandId == 2884)
        m_pageIncomplete->QueryOrders();
}

void CInvestmentDownFormView::FillIncompleteList(const qvpb::QueryPayOrderMsg_Response& reply)
{
    const QSignalBlocker quiet(m_tabs); // selecting the tab here must not query again
    m_tabs->setCurrentIndex(0);
    m_pageIncomplete->FillList(reply);
}

// The request goes out before the wait dialog exists, because exec() blocks here until that dialog
// ends. The result of the send is kept so that a failure can be shown in the new dialog.
void CInvestmentDownFormView::OnPayOrder(const qvpb::PayOrderMsg_Request& request)
{
    const bool sent = SendPacket(request.SerializeAsString(), kPayOrder_13701, kConnBusiness, true);
    // The previous dialog is not deleted when it closes, so it is removed here; deleting null is
    // harmless for the first payment.
    delete m_pPayInfoDlg.data();
    QPointer<CPayInfoDlg> dlg = new CPayInfoDlg(this);
    m_pPayInfoDlg = dlg;
    // Closing the wait dialog asks for the orders again, since the payment may have changed their
    // status.
    connect(dlg, &CPayInfoDlg::closeClicked, m_pageIncomplete, &CInCompleteOrderDlg::QueryOrders);
    if (!sent)
        dlg->ShowSendFailure();
    emit payInfoDialogOpened(dlg);
    // Slots on payInfoDialogOpened may run at once and delete the dialog; the QPointer is null
    // then and exec() is skipped.
    if (dlg)
        dlg->exec();
}

// An empty message skips the box, but the password is still reset so that the user can type it
// again.
void CInvestmentDownFormView::OnPayError(const QString& errorMsg)
{
    QDialog* confirm = m_pageIncomplete->OrderPane()->m_dlgPayConfirm.data();
    if (!errorMsg.isEmpty())
        ShowMessage(confirm ? static_cast<QWidget*>(confirm) : this, errorMsg, QStringLiteral("提示"),
            QMessageBox::Information);
    confirm = m_pageIncomplete->OrderPane()->m_dlgPayConfirm.data(); // the box ran an event loop
    // The edit is found by the plain object name "1002", without the "edit" prefix used elsewhere.
    // If the name changes in the confirmation dialog, the reset silently stops working.
    if (auto* password = confirm ? confirm->findChild<QLineEdit*>(QStringLiteral("1002")) : nullptr) {
        password->clear();
        password->setFocus();
    }
}

// Each message handled here counts as consumed even when its reply has another type and nothing
// was done with it.
bool CInvestmentDownFormView::event(QEvent* e)
{
    if (!AppEvent::Is(e))
        return CViewBase::event(e);
    auto* a = static_cast<AppEvent*>(e);
    switch (a->msg()) {
    case WM_APP_REPLY_RECORD: {
        // Keeps the reply alive for the callback below, which reads detail, a pointer into it.
        const auto reply = a->takeReply();
        if (const auto* detail = dynamic_cast<const qvpb::GetOrderDetailMsg_Response*>(reply.get()))
            OrderInfoOwner::RunWaiting([&](QDialog& d) {
                if (auto* info = qobject_cast<COrderInfoDlg*>(&d))
                    info->SetOrder(detail->mypayorder());
            });
        return true;
    }
    case WM_APP_PAY_ORDER_REPLY:
        if (const auto* request = a->replyAs<qvpb::PayOrderMsg_Request>())
            OnPayOrder(*request);
        return true;
    case WM_APP_REFRESH:
        m_pageIncomplete->QueryOrders();
        return true;
    case WM_APP_REPLY_ATTACHMENT:
        if (const auto* reply = a->replyAs<qvpb::PayOrderMsg_Response>())
            OnPayError(FromGbk(reply->errormsg()));
        return true;
    case WM_APP_REPLY_TEXT:
        ShowHtmlDocument(QString::fromStdString(a->text()), a->wParam() == 1 ? QStringLiteral("债权详情") : QString());
        return true;
    case WM_APP_REPLY_OK:
    case WM_APP_REPLY_FAILED:
        // Verdicts for the order pane's transfer-password dialog while it is open.
        if (CTradePwdDlg* pwd = m_pageIncomplete->OrderPane()->m_dlgTradePwd; pwd && pwd->isVisible()) {
            if (a->msg() == WM_APP_REPLY_OK) {
                // Set before done() so that the result is already in place when the dialog's
                // exec() returns.
                pwd->m_bChecked = 1;
                pwd->done(CTradePwdDlg::IDOK);
            } else {
                // The text and the field are fixed here; whatever the failure message carries is
                // not read.
                pwd->ShowCheckError(QStringLiteral("输入的转让密码有误，请重新输入。"), CTradePwdDlg::kFieldPassword);
            }
        }
        return true;
    default:
        return CViewBase::event(e);
    }
}

#include "moc_CInvestmentDownFormView.cpp"
