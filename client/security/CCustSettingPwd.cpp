/*
 * Asks for a password and has the server check it before some other change goes ahead. OnConfirm
 * starts the check and returns; the verdict comes in later through event(), which emits
 * passwordAccepted() or shows the refusal. A pass changes no service by itself: whoever listens to
 * the signal decides what follows and can call SendOpenRequest.
 */
#include "security/CCustSettingPwd.h"

#include "app/CclaimdeskApp.h"
#include "net/MsgTypes.h"
#include "security/SecurityUi.h"
#include "security/ServiceRequests.h"
#include "ui/WidgetHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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

    m_editPassword = SecurityUi::NewPasswordEdit(this, 1058, 25, QStringLiteral("转让密码"));
    // The hints ask an input method to hide the text, not to store it and not to predict from it.
    m_editPassword->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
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
    // event() passes the stored value along with each verdict, so a text set while the dialog is
    // open applies from the next verdict on.
    m_refusalText = std::move(text);
}

void CCustSettingPwd::OnConfirm()
{
    // The emptiness test works on the trimmed text, so spaces alone bring the warning and no
    // request.
    const QString typed = GetTrimmedWindowText(m_editPassword);
    if (typed.isEmpty()) {
        SecurityUi::Warn(this, QStringLiteral("请输入转让密码！"), m_editPassword);
        return;
    }
    ServiceRequests::SendPasswordCheck(this, typed);
}

void CCustSettingPwd::SendOpenRequest()
{
    if (!theAppPtr())
        return;
    // Without an earlier SetService the request would carry an empty code and operation type 0. No
    // parameter is set on it, unlike in the dialogs that choose an amount.
    ServiceRequests::Send(ServiceRequests::Build(m_strServiceCode, m_nOperType), kCustOpenSrv_13043);
}

void CCustSettingPwd::ShowPasswordError(const QString& text)
{
    m_editPassword->clear();
    SecurityUi::Warn(this, text, m_editPassword);
}

bool CCustSettingPwd::event(QEvent* e)
{
    // The pass branch just emits the signal; the typed password stays in the edit and the dialog
    // stays open until the owner acts.
    if (SecurityUi::HandleVerdict(
            e, [this] { emit passwordAccepted(); }, [this](const QString& text) { ShowPasswordError(text); },
            m_refusalText))
        return true;
    return QDialog::event(e);
}

#include "moc_CCustSettingPwd.cpp"
