/*
 * Shows two texts from a server reply and sends the request to open the service once the customer
 * agrees. The reply arrives as an application event and goes through SetReply, which also resets
 * the tick and decides whether the controls can be used. OnConfirmOpen then checks the tick and
 * the session before it sends, and the dialog is accepted only after a successful send. A text
 * reply arriving as an event rejects the dialog.
 */
#include "market/sellside/COpenSrvDlg.h"

#include "app/MessageBox.h"
#include "app/SessionCustId.h"
#include "frame/COfflineBrowser.h"
#include "market/MarketForm.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/WidgetHelpers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qvpb = com::quorvel::tc::common::buff;

namespace {

QLabel* BoldLabel(const QString& text, QWidget* parent)
{
    auto* l = MarketForm::MakeLabel(text, parent);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(16);
    f.setWeight(QFont::Bold);
    l->setFont(f);
    return l;
}

} // namespace

COpenSrvDlg::COpenSrvDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("COpenSrvDlg"));
    setWindowTitle(QStringLiteral("开通应收账款债权闭环抵销服务"));
    MarketForm::PaintSkin(this);
    auto* intro1 = BoldLabel(
        QStringLiteral("        尊敬的客户，欢迎您使用本系统提供的应收账款、应付账款网上申报、确认及闭环抵销"
                       "服务，实现债权债务实时互相"),
        this);
    auto* intro2
        = BoldLabel(QStringLiteral("抵销，化解债务风险。您必须完全同意以下服务协议及承诺书的全部条款，才能够享受本"
                                   "系统提供的服务。"),
            this);
    m_agreement = new COfflineBrowser(this);
    m_agreement->setAccessibleName(QStringLiteral("服务协议："));
    m_commitment = new COfflineBrowser(this);
    m_commitment->setAccessibleName(QStringLiteral("客户承诺书："));
    m_check = new QCheckBox(QStringLiteral("我已阅读并同意以上条款"), this);
    m_check->setAccessibleName(m_check->text());
    m_btnConfirm = MarketForm::MakeButton(QStringLiteral("确认开通"), this);
    m_btnConfirm->setObjectName(QStringLiteral("btn1508"));
    m_btnCancel = MarketForm::MakeButton(QStringLiteral("取消"), this);
    m_btnCancel->setObjectName(QStringLiteral("btn1535"));

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(m_check);
    buttons->addStretch();
    buttons->addWidget(m_btnConfirm);
    buttons->addWidget(m_btnCancel);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(16, 14, 16, 14);
    main->addWidget(intro1);
    main->addWidget(intro2);
    main->addSpacing(6);
    main->addWidget(BoldLabel(QStringLiteral("服务协议："), this));
    // Both browsers have stretch 1, so they share the height left over by the labels and buttons
    // equally.
    main->addWidget(m_agreement, 1);
    main->addWidget(BoldLabel(QStringLiteral("客户承诺书："), this));
    main->addWidget(m_commitment, 1);
    main->addLayout(buttons);
    resize(900, 640);

    connect(m_btnConfirm, &QPushButton::clicked, this, &COpenSrvDlg::OnConfirmOpen);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString COpenSrvDlg::CommitmentText(const std::string& promiseHtml)
{
    return FromGbk(!promiseHtml.empty() && promiseHtml.front() == '?' ? promiseHtml.substr(1) : promiseHtml);
}

void COpenSrvDlg::SetReply(const Reply* reply)
{
    // The dialog can be filled more than once, so the tick is cleared with every reply; agreement
    // to earlier texts must not count for new ones.
    m_check->setChecked(false);
    m_agreement->setHtml(reply ? FromGbk(reply->servicehtml()) : QString());
    m_commitment->setHtml(reply ? CommitmentText(reply->promisehtml()) : QString());
    // OPERTYPE 2: the texts only.
    const bool readOnly = reply && reply->opertype() == 2;
    // All three are set on every call, not just disabled for a read-only reply, so an ordinary
    // reply after a read-only one makes them usable again.
    m_check->setEnabled(!readOnly);
    m_btnConfirm->setEnabled(!readOnly);
    m_btnCancel->setEnabled(!readOnly);
}

void COpenSrvDlg::OnConfirmOpen()
{
    if (!m_check->isChecked()) {
        ShowMessage(this,
            QStringLiteral("您必须完全同意以上条款才能开通应收账款债权闭环抵销服务，\n"
                           "请勾选“我已阅读并同意以上条款”。"),
            QStringLiteral("提示"), QMessageBox::Warning);
        return;
    }
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return; // stays open, as after a send that did not go out
    qvpb::CancelSaleCrdMsg::Request req;
    // This request shares its message type with the order cancellation in CTransferingDlg, but
    // goes out under 13531 and names no sale id.
    req.set_custid(*custId);
    req.set_clienttype(3);
    if (SendPacket(req.SerializeAsString(), kCancelSaleCrd_13531, kConnBusiness, true))
        accept();
}

bool COpenSrvDlg::event(QEvent* e)
{
    if (AppEvent::Is(e)) {
        auto* a = static_cast<AppEvent*>(e);
        if (a->msg() == WM_APP_OPEN_SERVICE_DIALOG) {
            // If the event carries no reply of this type, SetReply gets null and empties both
            // texts.
            SetReply(a->replyAs<Reply>());
            return true;
        }
        if (a->msg() == WM_APP_REPLY_TEXT) {
            reject();
            return true;
        }
    }
    return QDialog::event(e);
}

void COpenSrvDlg::keyPressEvent(QKeyEvent* e)
{
    // Enter does not open the service, Esc does not close the dialog.
    if (!SwallowDialogKeys(e))
        QDialog::keyPressEvent(e);
}

#include "moc_COpenSrvDlg.cpp"
