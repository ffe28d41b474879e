#include "security/CCustSettingCFCADlg.h"

#include "app/CclaimdeskApp.h"
#include "app/Decimal.h"
#include "app/MessageBox.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "security/SecurityUi.h"
#include "security/SignWithCertificate.h"
#include "ui/WidgetHelpers.h"

#include "CustLogin.pb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
struct AmountItem {
    const char16_t* text;
    int value;
};
constexpr AmountItem kAmounts[] = {
    { u"", -1 },
    { u"任意金额", 0 },
    { u"10000元/笔", 10000 },
    { u"20000元/笔", 20000 },
    { u"50000元/笔", 50000 },
    { u"100000元/笔", 100000 },
};
} // namespace

CCustSettingCFCADlg::CCustSettingCFCADlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("110"));
    setWindowTitle(QStringLiteral("CFCA证书验证转让"));
    SecurityUi::ApplySkinBackground(this, true);

    m_checkSwitch = new QCheckBox(QStringLiteral("CFCA证书验证转让"), this);
    m_checkSwitch->setObjectName(QStringLiteral("1061"));
    m_checkSwitch->setAccessibleName(m_checkSwitch->text());
    auto* amountLabel = new QLabel(QStringLiteral("起点金额"), this);
    m_comboAmount = new QComboBox(this);
    m_comboAmount->setObjectName(QStringLiteral("1062"));
    m_comboAmount->setAccessibleName(QStringLiteral("起点金额"));
    m_comboAmount->setMinimumWidth(160);
    amountLabel->setBuddy(m_comboAmount);

    auto* hintTitle = new QLabel(QStringLiteral("温馨提示："), this);
    hintTitle->setObjectName(QStringLiteral("1001"));
    auto* hint = new QLabel(QStringLiteral("开启后，网上转让一定金额以上的债权时需使用CFCA证书。"), this);
    hint->setObjectName(QStringLiteral("1002"));
    hint->setWordWrap(true);

    // A password row the template keeps hidden and disabled; never read.
    m_editPassword = new QLineEdit(this);
    m_editPassword->setObjectName(QStringLiteral("1058"));
    m_editPassword->setEchoMode(QLineEdit::Password);
    m_editPassword->setMaxLength(25);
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

void CCustSettingCFCADlg::InitDialog()
{
    if (m_bInitialized)
        return;
    m_bInitialized = true;
    m_comboAmount->clear();
    for (const AmountItem& item : kAmounts)
        m_comboAmount->addItem(QString::fromUtf16(item.text), item.value);
    m_comboAmount->setCurrentIndex(0);
    m_checkSwitch->setChecked(false);
    const QString amount = m_strAmount.trimmed();
    if (amount.isEmpty())
        return;
    // A closed service ("-1") opens with the switch off; an amount of the list selects
    // its item; any other amount shows the switch on and the empty item.
    const Decimal value = Decimal::Leading(amount.toStdString());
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
    const qint64 value = on ? GetComboSelectedData(m_comboAmount) : -1;
    if (on && value == -1) {
        // Switching on needs a starting amount; the empty item would open it signed as
        // a closing.
        ShowMessage(this, QStringLiteral("请选择起点金额！"), QStringLiteral("提示"), QMessageBox::Warning);
        m_comboAmount->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString setting = on ? m_comboAmount->currentText() : QString();
    const QString text = setting.isEmpty() ? QStringLiteral("关闭CFCA证书验证转让")
                                           : QStringLiteral("开启CFCA证书验证转让,起点金额：") + setting;
    const QString signedText = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + text;

    SignPrompts prompts;
    prompts.certMessage = QStringLiteral("请将您的CFCA证书(USBKey)插入到电脑上");
    prompts.checkComponents = true;
    prompts.owner = this;
    const std::optional<SignedText> sig = SignWithCertificate(ToGbk(signedText), prompts);
    if (!sig)
        return;

    const CclaimdeskApp* app = theAppPtr();
    if (!app)
        return;
    const auto& s = app->m_loginResponse;
    com::quorvel::tc::common::buff::CustOpenSrvMsg_Request req;
    req.set_msg(sig->text);
    req.set_cfcadn(sig->certificate);
    req.set_signedmsg(sig->signature);
    req.set_srvparam(on ? std::to_string(value) : std::string("-1"));
    req.set_custid(s.custid());
    req.set_createuser(s.custname());
    req.set_modifyuser(s.custname());
    req.set_srvcode(ToGbk(m_strServiceCode));
    req.set_opertype(static_cast<std::uint32_t>(m_nOperType));
    SendPacket(req.SerializeAsString(), on ? kCustOpenSrv_13047 : kCustOpenSrv_13048, kConnBusiness, true);
}
