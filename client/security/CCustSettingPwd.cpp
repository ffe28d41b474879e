#include "security/CCustSettingPwd.h"

#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "security/Md5Context.h"
#include "security/SecurityUi.h"
#include "ui/WidgetHelpers.h"

#include "CustLogin.pb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

CCustSettingPwd::CCustSettingPwd(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("109"));
    setWindowTitle(QStringLiteral("身份验证"));
    SecurityUi::ApplySkinBackground(this, true);

    auto* notice = new QLabel(QStringLiteral("为保障您的资产安全，请验证以下信息。"), this);
    notice->setObjectName(QStringLiteral("1084"));
    SetRedStaticStyle(notice);
    auto* star = new QLabel(QStringLiteral("*"), this);
    star->setObjectName(QStringLiteral("1057"));
    SetRedStaticStyle(star);
    auto* label = new QLabel(QStringLiteral("转让密码"), this);

    m_editPassword = new QLineEdit(this);
    m_editPassword->setObjectName(QStringLiteral("1058"));
    m_editPassword->setEchoMode(QLineEdit::Password);
    m_editPassword->setMaxLength(25);
    m_editPassword->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    m_editPassword->setAccessibleName(QStringLiteral("转让密码"));
    m_editPassword->setMinimumWidth(180);
    label->setBuddy(m_editPassword);

    m_btnOk = SecurityUi::NewButton(this, 1059, QStringLiteral("确定"));
    m_btnOk->setDefault(true);
    m_btnCancel = SecurityUi::NewButton(this, 1060, QStringLiteral("取消"));

    auto* row = new QHBoxLayout;
    row->addWidget(star);
    row->addWidget(label);
    row->addWidget(m_editPassword, 1);
    auto* buttons = SecurityUi::NewButtonRow(m_btnOk, m_btnCancel);
    auto* layout = SecurityUi::NewDialogLayout(this, 14);
    layout->addWidget(notice);
    layout->addLayout(row);
    layout->addLayout(buttons);

    connect(m_btnOk, &QPushButton::clicked, this, &CCustSettingPwd::OnConfirm);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_editPassword->setFocus(Qt::OtherFocusReason);
}

CCustSettingPwd::~CCustSettingPwd() = default;

void CCustSettingPwd::SetService(const QString& serviceCode, int operationType)
{
    m_strServiceCode = serviceCode;
    m_nOperType = operationType;
}

void CCustSettingPwd::SetRefusalText(TradePasswordCheck::RefusalText text)
{
    m_refusalText = std::move(text);
}

void CCustSettingPwd::OnConfirm()
{
    const QString typed = GetTrimmedWindowText(m_editPassword);
    if (typed.isEmpty()) {
        ShowMessage(this, QStringLiteral("请输入转让密码！"), QStringLiteral("提示"), QMessageBox::Warning);
        m_editPassword->setFocus(Qt::OtherFocusReason);
        return;
    }
    const CclaimdeskApp* app = theAppPtr();
    TradePasswordCheck::Request req;
    req.set_custid(app ? std::strtoull(app->m_loginResponse.custid().c_str(), nullptr, 10) : 0);
    req.set_tradepwd(Md5Context::UpperHexOf(ToGbk(typed)));
    TradePasswordCheck::Send(this, req, kCheckTradePwd_13731);
}

void CCustSettingPwd::SendOpenRequest()
{
    const CclaimdeskApp* app = theAppPtr();
    if (!app)
        return;
    const auto& s = app->m_loginResponse;
    com::quorvel::tc::common::buff::CustOpenSrvMsg_Request req;
    req.set_custid(s.custid());
    req.set_createuser(s.custname());
    req.set_modifyuser(s.custname());
    req.set_srvcode(ToGbk(m_strServiceCode));
    req.set_opertype(static_cast<std::uint32_t>(m_nOperType));
    SendPacket(req.SerializeAsString(), kCustOpenSrv_13043, kConnBusiness, true);
}

void CCustSettingPwd::ShowPasswordError(const QString& text)
{
    m_editPassword->clear();
    ShowMessage(this, text, QStringLiteral("提示"), QMessageBox::Warning);
    m_editPassword->setFocus(Qt::OtherFocusReason);
}

bool CCustSettingPwd::event(QEvent* e)
{
    if (AppEvent::Is(e)) {
        auto* a = static_cast<AppEvent*>(e);
        if (a->msg() == WM_APP_REPLY_OK) {
            emit passwordAccepted();
            return true;
        }
        if (a->msg() == WM_APP_REPLY_FAILED) {
            const auto* reply = a->replyAs<TradePasswordCheck::Response>();
            const TradePasswordCheck::Response empty;
            const auto& r = reply ? *reply : empty;
            ShowPasswordError(m_refusalText ? m_refusalText(r) : TradePasswordCheck::DefaultRefusalText(r));
            return true;
        }
    }
    return QDialog::event(e);
}
