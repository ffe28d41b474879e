/*
 * Lets the user turn a certificate requirement on or off from a starting amount and sends that
 * choice signed. SetService stores the current state, DoModal fills the controls from it and runs
 * the dialog, and two handlers keep the check box and the amount list in step. OnConfirm turns the
 * controls into a time-stamped sentence, has it signed, and sends sentence, certificate, signature
 * and numeric amount together in one request.
 */
#include "security/CCustSettingCFCADlg.h"

#include "app/CclaimdeskApp.h"
#include "app/Decimal.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "security/SecurityUi.h"
#include "security/ServiceRequests.h"
#include "security/ServiceStatus.h"
#include "security/SignWithCertificate.h"
#include "ui/WidgetHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CCustSettingCFCADlg::CCustSettingCFCADlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("110"));
    setWindowTitle(QStringLiteral("CFCA证书验证转让"));
    SecurityUi::ApplySkinBackground(this, true);

    m_checkSwitch = SecurityUi::NewCheckBox(this, 1061, QStringLiteral("CFCA证书验证转让"));
    auto* amountLabel = new QLabel(QStringLiteral("起点金额"), this);
    m_comboAmount = SecurityUi::NewAmountList(this, 1062, QStringLiteral("起点金额"), 160);
    amountLabel->setBuddy(m_comboAmount);

    auto* hintTitle = SecurityUi::NewStatic(this, 1001, QStringLiteral("温馨提示："));
    auto* hint = SecurityUi::NewStatic(this, 1002, QStringLiteral("开启后，网上转让一定金额以上的债权时需使用CFCA证书。"));
    hint->setWordWrap(true);

    // A password row the template keeps hidden and disabled; never read.
    m_editPassword = SecurityUi::NewPasswordEdit(this, 1058, 25, QStringLiteral("转让密码"));
    m_editPassword->setEnabled(false);
    m_editPassword->hide();

    m_btnOk = SecurityUi::NewButton(this, 1059, QStringLiteral("确定"));
    m_btnOk->setDefault(true);
    m_btnCancel = SecurityUi::NewButton(this, 1060, QStringLiteral("取消"));

    auto* grid = new QGridLayout;
    grid->addWidget(m_checkSwitch, 0, 0, 1, 2);
    grid->addWidget(amountLabel, 1, 0);
    grid->addWidget(m_comboAmount, 1, 1);
    auto* buttons = SecurityUi::NewButtonRow(m_btnOk, m_btnCancel);
    auto* layout = SecurityUi::NewDialogLayout(this, 12);
    layout->addLayout(grid);
    layout->addWidget(hintTitle);
    layout->addWidget(hint);
    layout->addWidget(m_editPassword);
    layout->addLayout(buttons);
    setMinimumWidth(380);

    // clicked and activated report user actions, not setChecked or setCurrentIndex, so InitDialog
    // and the two handlers can change each other's control without setting off a chain of calls.
    connect(m_checkSwitch, &QCheckBox::clicked, this, &CCustSettingCFCADlg::OnSwitchToggled);
    connect(m_comboAmount, &QComboBox::activated, this, &CCustSettingCFCADlg::OnAmountSelected);
    connect(m_btnOk, &QPushButton::clicked, this, &CCustSettingCFCADlg::OnConfirm);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

CCustSettingCFCADlg::~CCustSettingCFCADlg() = default;

void CCustSettingCFCADlg::SetService(const QString& serviceCode, int operationType, const QString& currentAmount)
{
    m_strServiceCode = serviceCode;
    m_nOperType = operationType;
    m_strAmount = currentAmount;
}

// The amount must be stored by SetService before the first call. The flag makes later calls return
// at once, so showing the same object again keeps whatever the user left in the controls.
void CCustSettingCFCADlg::InitDialog()
{
    if (m_bInitialized)
        return;
    m_bInitialized = true;
    SecurityUi::FillAmountList(m_comboAmount, { 10000, 20000, 50000, 100000 }, ServiceStatus::kAnyAmount);
    // Both early returns below leave this state, so an empty or negative amount shows the switch
    // off.
    m_checkSwitch->setChecked(false);
    const QString amount = m_strAmount.trimmed();
    if (amount.isEmpty())
        return;
    // A closed service ("-1") opens with the switch off; an amount of the list selects
    // its item; any other amount shows the switch on and the empty item.
    const Decimal value = Decimal::Leading(amount.toStdString());
    // "-1" has a negative sign and ends here. "0" is not negative and goes on to the selection, so
    // zero counts as switched on.
    if (value.Sign() < 0)
        return;
    SelectComboByItemData(m_comboAmount, value.ToInt64());
    m_checkSwitch->setChecked(true);
}

int CCustSettingCFCADlg::DoModal()
{
    InitDialog();
    return exec();
}

void CCustSettingCFCADlg::OnSwitchToggled()
{
    const bool on = m_checkSwitch->isChecked();
    m_comboAmount->setEnabled(on);
    // Going back to item 0 means that switching on again needs a fresh choice, because OnConfirm
    // refuses the empty item.
    if (!on)
        m_comboAmount->setCurrentIndex(0);
}

void CCustSettingCFCADlg::OnAmountSelected()
{
    if (GetComboSelectedData(m_comboAmount) != -1)
        m_checkSwitch->setChecked(true);
}

void CCustSettingCFCADlg::OnConfirm()
{
    const bool on = m_checkSwitch->isChecked();
    // -1 stands both for a switch that is off and for the empty item, hence the test of the switch
    // beside the value below.
    const qint64 value = on ? GetComboSelectedData(m_comboAmount) : -1;
    if (on && value == -1) {
        // Switching on needs a starting amount; the empty item would open it signed as
        // a closing.
        SecurityUi::Warn(this, QStringLiteral("请选择起点金额！"), m_comboAmount);
        return;
    }
    const QString setting = on ? m_comboAmount->currentText() : QString();
    const QString text = setting.isEmpty() ? QStringLiteral("关闭CFCA证书验证转让")
                                           : QStringLiteral("开启CFCA证书验证转让,起点金额：") + setting;
    // The local time goes in front, so the same setting confirmed in another second gives a
    // different text to sign.
    const QString signedText = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + text;

    SignPrompts prompts;
    prompts.certMessage = QStringLiteral("请将您的CFCA证书(USBKey)插入到电脑上");
    prompts.checkComponents = true;
    prompts.owner = this;
    // The signature covers the GBK bytes of the sentence. Without a result nothing is sent and the
    // controls stay as they are, so the user can press 确定 again.
    const std::optional<SignedText> sig = SignWithCertificate(ToGbk(signedText), prompts);
    if (!sig)
        return;

    if (!theAppPtr())
        return;
    // The switch and the amount were read once at the top, so parameter and message number match
    // the signed sentence. Choosing 50000 sends "50000" as the parameter, while the sentence
    // carries the item's display text.
    ServiceRequests::Request req = ServiceRequests::Build(m_strServiceCode, m_nOperType);
    req.set_msg(sig->text);
    req.set_cfcadn(sig->certificate);
    req.set_signedmsg(sig->signature);
    req.set_srvparam(on ? std::to_string(value) : std::string("-1"));
    ServiceRequests::Send(req, on ? kCustOpenSrv_13047 : kCustOpenSrv_13048);
}

#include "moc_CCustSettingCFCADlg.cpp"
