/*
 * Sets or removes one of four transfer limits, chosen by a kind from 1 to 4. SetLimit stores the
 * kind, the current state and the amount of the paired limit; DoModal fills the controls and runs
 * the dialog. OnConfirm checks the entry, then either removes the limit at once or sends the
 * password for checking. In the second case event() receives the verdict and SendOpen sends the
 * amount that OnConfirm stored, so the value sent is the one that was checked.
 */
#include "security/CNetTransfeSingleDlg.h"

#include "app/Decimal.h"
#include "net/MsgTypes.h"
#include "security/SecurityUi.h"
#include "security/ServiceRequests.h"
#include "security/ServiceStatus.h"
#include "ui/CXrNumericEdit.h"
#include "ui/WidgetHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Differences within this tolerance count as equal, as the limits always have.
const Decimal kTolerance = *Decimal::Parse("0.00001");
}

CNetTransfeSingleDlg::CNetTransfeSingleDlg(QWidget* parent)
    : QDialog(parent)
{
    using namespace SecurityUi;
    setObjectName(QStringLiteral("7032"));
    setWindowTitle(QStringLiteral("流转限额"));
    ApplySkinBackground(this);

    // The check box has no text of its own; the name stands in a separate label, and InitDialog
    // gives the box an accessible name for screen readers.
    m_switch = new QCheckBox(this);
    m_switch->setObjectName(QStringLiteral("1139"));
    m_name = NewStatic(this, 1140, QString(), kText, true);
    m_name2 = NewStatic(this, 1141, QString());
    m_amount = new CXrNumericEdit(this);
    m_amount->setObjectName(QStringLiteral("1006"));
    m_amount->setMinimumWidth(160);
    auto* yuan = NewStatic(this, 1145, QStringLiteral("元"));
    auto* amountMarker = NewStatic(this, 1144, QStringLiteral("*"));
    SetRedStaticStyle(amountMarker);
    m_password = NewPasswordEdit(this, 1137, 25, QStringLiteral("转让密码"));
    m_password->setMinimumWidth(160);
    auto* passwordMarker = NewStatic(this, 1146, QStringLiteral("*"));
    SetRedStaticStyle(passwordMarker);
    m_ok = NewButton(this, 1048, QStringLiteral("确定"));
    m_ok->setDefault(true);
    m_cancel = NewButton(this, 1049, QStringLiteral("取消"));
    auto* passwordLabel = NewStatic(this, -1, QStringLiteral("转让密码"));
    passwordLabel->setBuddy(m_password);

    auto* top = new QHBoxLayout;
    top->addWidget(m_switch);
    top->addWidget(m_name);
    top->addStretch();
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(12);
    grid->addWidget(m_name2, 0, 0, Qt::AlignRight);
    grid->addWidget(m_amount, 0, 1);
    grid->addWidget(yuan, 0, 2);
    grid->addWidget(amountMarker, 0, 3);
    grid->addWidget(passwordLabel, 1, 0, Qt::AlignRight);
    grid->addWidget(m_password, 1, 1);
    grid->addWidget(passwordMarker, 1, 3);
    // The empty fifth column takes the spare width, so the edits, the unit and the markers stay
    // together on the left.
    grid->setColumnStretch(4, 1);
    auto* tipTitle = NewStatic(this, 1142, QStringLiteral("温馨提示："), kNote, true);
    m_tip = NewStatic(this, 1143, QString(), kNote);
    m_tip->setWordWrap(true);
    auto* buttons = NewButtonRow(m_ok, m_cancel);
    auto* layout = NewDialogLayout(this, 12);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addWidget(tipTitle);
    layout->addWidget(m_tip);
    layout->addLayout(buttons);
    setFixedWidth(420);

    connect(m_switch, &QCheckBox::clicked, this, &CNetTransfeSingleDlg::OnSwitchToggled);
    connect(m_ok, &QPushButton::clicked, this, &CNetTransfeSingleDlg::OnConfirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CNetTransfeSingleDlg::~CNetTransfeSingleDlg() = default;

// Odd kinds are the limits per transfer and even kinds the limits per day; 1 and 2 concern giving,
// 3 and 4 receiving. OnConfirm relies on this numbering. Another kind gives an empty name.
QString CNetTransfeSingleDlg::LimitName(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("网上单笔转让限额");
    case 2:
        return QStringLiteral("网上单日转让限额");
    case 3:
        return QStringLiteral("网上单笔受让限额");
    case 4:
        return QStringLiteral("网上单日受让限额");
    default:
        return {};
    }
}

QString CNetTransfeSingleDlg::LimitTip(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("开启后，网上（含手机APP）转让债权时单笔不得超过一定的金额");
    case 2:
        return QStringLiteral("开启后，网上（含手机APP）转让债权时单日不得超过一定的金额");
    case 3:
        return QStringLiteral("开启后，网上（含手机APP）受让债权时单笔不得超过一定的金额");
    case 4:
        return QStringLiteral("开启后，网上（含手机APP）受让债权时单日不得超过一定的金额");
    default:
        return {};
    }
}

void CNetTransfeSingleDlg::SetLimit(int kind, int rowState, const QString& amount, const QString& pairedAmount)
{
    m_nKind = kind;
    m_nRowState = rowState;
    m_strAmount = amount;
    m_strPairedAmount = pairedAmount;
    // Kinds 1 to 4 map to the service codes 109 to 112; kind 3, for example, gives "111".
    m_strServiceCode = QString::number(108 + kind);
}

// SetLimit has to come before the first call, since the names, the tip and the amount are filled
// in once and later calls return at once.
void CNetTransfeSingleDlg::InitDialog()
{
    if (m_bInitialized)
        return;
    m_bInitialized = true;
    m_name->setText(LimitName(m_nKind));
    m_name2->setText(LimitName(m_nKind));
    m_switch->setAccessibleName(LimitName(m_nKind));
    m_amount->setAccessibleName(LimitName(m_nKind));
    m_tip->setText(LimitTip(m_nKind));
    const bool set = m_nRowState == 2;
    m_switch->setChecked(set);
    // setChecked emits no clicked, so OnSwitchToggled does not run here and the amount edit has to
    // be matched to the switch directly. Row state 2 means that a limit is set.
    m_amount->setEnabled(set);
    m_amount->SetWindowText(m_strAmount);
}

int CNetTransfeSingleDlg::DoModal()
{
    InitDialog();
    return exec();
}

void CNetTransfeSingleDlg::OnSwitchToggled()
{
    const bool on = m_switch->isChecked();
    m_amount->setEnabled(on);
    m_password->setEnabled(on);
    // Switching off empties both edits, because a removal sends neither an amount nor a password.
    if (!on) {
        m_amount->SetWindowText(QString());
        m_password->clear();
    }
}

void CNetTransfeSingleDlg::Warn(const QString& text, QWidget* focus)
{
    // The qualified name is needed because the member function of the same name hides the one in
    // the namespace.
    SecurityUi::Warn(this, text, focus);
}

void CNetTransfeSingleDlg::OnConfirm()
{
    // Operation type and entry are kept in members because SendOpen runs only after the password
    // verdict, when the edit may hold something else.
    m_nOperType = m_switch->isChecked() ? 2 : 3;
    m_strEntered = m_amount->GetWindowText();
    // Every path names the limit, the removal included.
    m_strServiceCode = QString::number(108 + m_nKind);
    // An entry below 0.00001 counts as zero: "0" is refused, "0.01" passes. A removal skips this
    // test, as its amount does not matter.
    if (m_nOperType == 2 && ServiceStatus::ParamValue(m_strEntered) < kTolerance) {
        Warn(QStringLiteral("流转限额必须大于0！"), m_amount);
        return;
    }
    if (m_nOperType == 3) {
        // Row state 3 closes the dialog without a request; with another state the removal goes on
        // with an empty amount.
        if (m_nRowState == 3) {
            accept(); // no limit was set: nothing to remove
            return;
        }
        m_strEntered.clear();
    }
    // The limit per transfer must not exceed the limit per day. An empty paired amount means there
    // is nothing to compare with, and the test is skipped.
    if (m_nOperType == 2 && !m_strPairedAmount.isEmpty()) {
        const Decimal d = ServiceStatus::ParamValue(m_strEntered) - ServiceStatus::ParamValue(m_strPairedAmount);
        const bool single = m_nKind == 1 || m_nKind == 3;
        // The sign of the difference depends on which limit is edited. For kind 1, 60000 against a
        // daily 50000 gives 10000 and is refused; for kind 2, 40000 against a single 50000 gives
        // -10000 and is refused. Equal amounts give 0 and pass both ways.
        const bool tooBig = single ? d >= kTolerance : d <= -kTolerance;
        if (tooBig) {
            Warn(m_nKind <= 2 ? QStringLiteral("单日转让限额应大于等于单笔转让限额！")
                              : QStringLiteral("单日受让限额应大于等于单笔受让限额！"),
                m_amount);
            return;
        }
    }
    // A removal leaves here, before the password is looked at, so it needs none.
    if (m_nOperType == 3) {
        SendClose();
        return;
    }
    const QString password = GetTrimmedWindowText(m_password);
    if (password.isEmpty()) {
        Warn(QStringLiteral("请输入转让密码！"), m_password);
        return;
    }
    ServiceRequests::SendPasswordCheck(this, password);
}

void CNetTransfeSingleDlg::SendOpen()
{
    auto request = ServiceRequests::Build(m_strServiceCode, m_nOperType);
    // Sends the text as entered, not the parsed number, so its digits are not reformatted.
    request.set_srvparam(m_strEntered.toStdString());
    ServiceRequests::Send(request, kCustOpenSrv_13043);
}

void CNetTransfeSingleDlg::SendClose()
{
    // The type is the fixed 3 and the parameter is empty. Removal also has its own message number,
    // 13044, where setting a limit uses 13043.
    auto request = ServiceRequests::Build(m_strServiceCode, 3);
    request.set_srvparam("");
    ServiceRequests::Send(request, kCustOpenSrv_13044);
}

void CNetTransfeSingleDlg::ShowPasswordError(const QString& text)
{
    // The amount and the switch are left alone, so after a refusal only the password has to be
    // typed again.
    m_password->clear();
    Warn(text, m_password);
}

bool CNetTransfeSingleDlg::event(QEvent* e)
{
    // The verdict of the password check arrives as an event, since this dialog was named as its
    // receiver. Whatever is not a verdict goes on to QDialog, which needs it for normal operation.
    if (SecurityUi::HandleVerdict(
            e, [this] { SendOpen(); }, [this](const QString& text) { ShowPasswordError(text); }))
        return true;
    return QDialog::event(e);
}

#include "moc_CNetTransfeSingleDlg.cpp"
