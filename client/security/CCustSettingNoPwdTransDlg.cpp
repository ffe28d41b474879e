/*
 * Edits the amount up to which no password is needed, for more than one service: a Variant
 * supplies template number, caption, service code and amounts. Switching off is sent at once.
 * Switching on takes two steps: OnConfirm sends the typed password with this dialog as the
 * receiver, and the verdict arrives later in event(), which calls SendSetting or
 * ShowPasswordError. The chosen amount is not stored between the steps; SendSetting takes it from
 * the controls.
 */
#include "security/CCustSettingNoPwdTransDlg.h"

#include "net/MsgTypes.h"
#include "security/SecurityUi.h"
#include "security/ServiceRequests.h"
#include "security/ServiceStatus.h"
#include "ui/WidgetHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace SecurityUi;

CCustSettingNoPwdTransDlg::CCustSettingNoPwdTransDlg(QWidget* parent)
    : CCustSettingNoPwdTransDlg(
        Variant { 165, QStringLiteral("小额免密转让"), QStringLiteral("106"), { 500, 1000, 2000, 5000, 10000 } },
        parent)
{
}

// The default constructor and the derived class both delegate to this one. The service code starts
// from the variant, so a dialog without a SetService call still names its own service.
CCustSettingNoPwdTransDlg::CCustSettingNoPwdTransDlg(const Variant& variant, QWidget* parent)
    : QDialog(parent)
    , m_variant(variant)
    , m_strServiceCode(variant.serviceCode)
{
    setObjectName(QString::number(variant.templateId));
    setWindowTitle(variant.caption);
    ApplySkinBackground(this);

    m_switch = NewCheckBox(this, 1071, variant.caption);
    m_amounts = NewAmountList(this, 1062, QStringLiteral("起点金额"), 180);
    m_password = NewPasswordEdit(this, 1058, 25, QStringLiteral("转让密码"));
    m_password->setMinimumWidth(180);
    m_marker = NewStatic(this, 1057, QStringLiteral("*"));
    SetRedStaticStyle(m_marker);
    m_ok = NewButton(this, 1059, QStringLiteral("确定"));
    m_ok->setDefault(true);
    m_cancel = NewButton(this, 1060, QStringLiteral("取消"));

    auto* amountLabel = NewStatic(this, -1, QStringLiteral("起点金额"));
    amountLabel->setBuddy(m_amounts);
    auto* passwordLabel = NewStatic(this, -1, QStringLiteral("转让密码"));
    passwordLabel->setBuddy(m_password);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(12);
    grid->addWidget(m_switch, 0, 1);
    grid->addWidget(amountLabel, 1, 0, Qt::AlignRight);
    grid->addWidget(m_amounts, 1, 1);
    grid->addWidget(passwordLabel, 2, 0, Qt::AlignRight);
    grid->addWidget(m_password, 2, 1);
    grid->addWidget(m_marker, 2, 2);
    auto* tipTitle = NewStatic(this, 1001, QStringLiteral("温馨提示："), kNote, true);
    auto* tip
        = NewStatic(this, 1002, QStringLiteral("开启后，网上（含手机APP）转让小金额的债权时无需输入转让密码。"), kNote);
    tip->setWordWrap(true);
    auto* buttons = NewButtonRow(m_ok, m_cancel);
    auto* layout = NewDialogLayout(this, 12);
    layout->addLayout(grid);
    layout->addWidget(tipTitle);
    layout->addWidget(tip);
    layout->addLayout(buttons);
    setFixedWidth(380);

    // InitDialog's setChecked emits no clicked, so OnSwitchToggled does not run at opening and the
    // password edit and its marker stay as the constructor left them.
    connect(m_switch, &QCheckBox::clicked, this, &CCustSettingNoPwdTransDlg::OnSwitchToggled);
    connect(m_amounts, &QComboBox::activated, this, &CCustSettingNoPwdTransDlg::OnAmountSelected);
    connect(m_ok, &QPushButton::clicked, this, &CCustSettingNoPwdTransDlg::OnConfirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CCustSettingNoPwdTransDlg::~CCustSettingNoPwdTransDlg() = default;

void CCustSettingNoPwdTransDlg::SetService(const QString& serviceCode, int operationType, const QString& currentAmount)
{
    m_strServiceCode = serviceCode;
    m_nOperType = operationType;
    m_strAmount = currentAmount;
}

// The body runs once per object, so SetService has to come before the first DoModal. A later
// SetService changes the service code and operation type that are sent, but not what the controls
// show.
void CCustSettingNoPwdTransDlg::InitDialog()
{
    if (m_bInitialized)
        return;
    m_bInitialized = true;
    FillAmountList(m_amounts, m_variant.amounts);
    // An amount that is not among the items checks the switch and keeps the empty item.
    m_switch->setChecked(SelectAmount(m_amounts, m_strAmount));
    m_password->setFocus(Qt::OtherFocusReason);
}

int CCustSettingNoPwdTransDlg::DoModal()
{
    InitDialog();
    return exec();
}

int CCustSettingNoPwdTransDlg::SelectedValue() const
{
    // The amounts are filled from a list of int, so the narrowing loses nothing, and -1 for the
    // empty item fits as well.
    return int(GetComboSelectedData(m_amounts));
}

void CCustSettingNoPwdTransDlg::OnSwitchToggled()
{
    const bool on = m_switch->isChecked();
    m_amounts->setEnabled(on);
    // Switching off drops the chosen amount and the typed password, since closing needs neither.
    // Switching on again therefore starts from the empty item and an empty password.
    if (!on) {
        m_amounts->setCurrentIndex(0);
        m_password->clear();
    }
    m_password->setReadOnly(!on);
    m_marker->setVisible(on);
}

void CCustSettingNoPwdTransDlg::OnAmountSelected()
{
    // Checks the switch without the rest of a click: the password keeps its state.
    if (SelectedValue() != -1)
        m_switch->setChecked(true);
}

void CCustSettingNoPwdTransDlg::OnConfirm()
{
    if (!m_switch->isChecked()) {
        // Closing uses the fixed operation type 3 and an empty parameter, whatever type SetService
        // stored, and skips the password check.
        auto request = ServiceRequests::Build(m_strServiceCode, 3);
        request.set_srvparam("");
        ServiceRequests::Send(request, kCustOpenSrv_13048);
        return;
    }
    const QString password = GetTrimmedWindowText(m_password);
    if (password.isEmpty()) {
        Warn(this, QStringLiteral("请输入转让密码！"), m_password);
        return;
    }
    ServiceRequests::SendPasswordCheck(this, password);
}

void CCustSettingNoPwdTransDlg::SendSetting()
{
    auto request = ServiceRequests::Build(m_strServiceCode, m_nOperType);
    // The list is read when the verdict arrives, not when 确定 was pressed. With the 2000 item
    // selected the parameter is "2000".
    request.set_srvparam(m_switch->isChecked() ? std::to_string(SelectedValue()) : std::string());
    ServiceRequests::Send(request, kCustOpenSrv_13043);
}

void CCustSettingNoPwdTransDlg::ShowPasswordError(const QString& text)
{
    // The refused password goes first, so the next attempt cannot resend it by pressing 确定 again.
    m_password->clear();
    Warn(this, text, m_password);
}

bool CCustSettingNoPwdTransDlg::event(QEvent* e)
{
    // A true result means the verdict was dealt with and the event ends here. Other events have to
    // reach the base class, or painting, key handling and closing would stop working.
    if (HandleVerdict(
            e, [this] { SendSetting(); }, [this](const QString& text) { ShowPasswordError(text); }))
        return true;
    return QDialog::event(e);
}

#include "moc_CCustSettingNoPwdTransDlg.cpp"
