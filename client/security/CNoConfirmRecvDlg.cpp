/*
 * Runs the settings for receipt without confirmation as a small state machine around one password
 * check. A button handler names an action, CheckIdentityThen stores it and either runs it at once
 * or opens the password dialog first, and RunPendingAction builds the request from the controls as
 * they stand at that moment. Replies come in from outside through the On... methods and FillList,
 * often while a nested dialog is still running. The list is not edited locally: after an accepted
 * addition or deletion it is requested again and rebuilt. SetService must precede DoModal, because
 * InitDialog reads the amount once.
 */
#include "security/CNoConfirmRecvDlg.h"

#include "app/MessageBox.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "security/CCustSettingPwd.h"
#include "security/CNoConfirmRecvAddDlg.h"
#include "security/SecurityUi.h"
#include "security/ServiceRequests.h"
#include "security/ServiceStatus.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include "CustLogin.pb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace SecurityUi;

namespace {
// Data role for the server's range id on the cell in column 0. It is kept apart from the visible
// text, which is only a running number.
constexpr int kIdRole = Qt::UserRole + 1;
}

CNoConfirmRecvDlg::CNoConfirmRecvDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("167"));
    setWindowTitle(QStringLiteral("免确认受让"));
    ApplySkinBackground(this);

    auto* step1 = NewStatic(this, 1097, QStringLiteral("第一步：开启小额免确认受让"), kText, true);
    m_switch = NewCheckBox(this, 1089, QStringLiteral("小额免确认受让"));
    m_amounts = NewAmountList(this, 1088, QStringLiteral("免确认金额"), 160);
    auto* note1 = NewStatic(this, 1098, QStringLiteral("开启后，小金额的债权受让无需确认，自动受让。"));
    SetRedStaticStyle(note1);
    m_ok = NewButton(this, 1085, QStringLiteral("确定"));
    m_ok->setDefault(true);
    // The template's password row stays hidden: the identity check asks for the password.
    m_password = NewPasswordEdit(this, 1087, 25, QStringLiteral("转让密码"));
    m_password->hide();

    auto* step2 = NewStatic(this, 1099, QStringLiteral("第二步：限定小额免确认受让范围"), kText, true);
    auto* note2 = NewStatic(this, 1100,
        QStringLiteral("小额免确认受让开启后，您可限定免确认的债权范围，限定后，仅特定的债权才能免确认受让。"));
    SetRedStaticStyle(note2);
    note2->setWordWrap(true);
    auto* listTitle = NewStatic(this, 1003, QStringLiteral("免确认受让的债权列表："));
    m_selectAll = NewCheckBox(this, 1406, QStringLiteral("全选"));
    m_list = new CMyListCtrl(this);
    m_list->setObjectName(QStringLiteral("1090"));
    m_list->setAccessibleName(QStringLiteral("免确认受让的债权列表"));
    m_list->setMinimumHeight(180);
    m_add = NewButton(this, 1091, QStringLiteral("新增"));
    m_delete = NewButton(this, 1093, QStringLiteral("删除"));

    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(m_switch);
    amountRow->addSpacing(20);
    amountRow->addWidget(NewStatic(this, -1, QStringLiteral("免确认金额")));
    amountRow->addWidget(m_amounts);
    amountRow->addSpacing(12);
    amountRow->addWidget(m_ok);
    amountRow->addStretch();
    auto* listHead = new QHBoxLayout;
    listHead->addWidget(listTitle);
    listHead->addStretch();
    listHead->addWidget(m_selectAll);
    auto* listButtons = NewButtonRow(m_add, m_delete);
    auto* layout = NewDialogLayout(this, 10);
    layout->addWidget(step1);
    layout->addLayout(amountRow);
    layout->addWidget(note1);
    layout->addSpacing(10);
    layout->addWidget(step2);
    layout->addWidget(note2);
    layout->addLayout(listHead);
    layout->addWidget(m_list);
    layout->addLayout(listButtons);
    setFixedWidth(560);

    connect(m_switch, &QCheckBox::clicked, this, &CNoConfirmRecvDlg::OnSwitchToggled);
    connect(m_amounts, &QComboBox::activated, this, &CNoConfirmRecvDlg::OnAmountSelected);
    connect(m_selectAll, &QCheckBox::clicked, this, &CNoConfirmRecvDlg::OnSelectAll);
    connect(m_ok, &QPushButton::clicked, this, &CNoConfirmRecvDlg::OnConfirm);
    connect(m_add, &QPushButton::clicked, this, &CNoConfirmRecvDlg::OnAdd);
    connect(m_delete, &QPushButton::clicked, this, &CNoConfirmRecvDlg::OnDelete);
}

// Both members are QPointers, so they are null once RunPendingAction or CheckIdentityThen has
// deleted its dialog, and deleting null does nothing. Only a dialog still alive at this point is
// destroyed here.
CNoConfirmRecvDlg::~CNoConfirmRecvDlg()
{
    delete m_pAddDlg;
    delete m_pPwdDlg;
}

CCustSettingPwd* CNoConfirmRecvDlg::IdentityDialog() const
{
    return m_pPwdDlg;
}

CNoConfirmRecvAddDlg* CNoConfirmRecvDlg::AddDialog() const
{
    return m_pAddDlg;
}

void CNoConfirmRecvDlg::SetService(const QString& serviceCode, int operationType, const QString& currentAmount)
{
    m_strServiceCode = serviceCode;
    m_nOperType = operationType;
    m_strAmount = currentAmount;
}

// Runs its body once, so a second DoModal neither adds the columns again nor resets the user's
// choices. The columns are set up before the ranges are requested, so that FillList finds them in
// place.
void CNoConfirmRecvDlg::InitDialog()
{
    if (m_bInitialized)
        return;
    m_bInitialized = true;
    FillAmountList(m_amounts, { 50, 100, 500, 1000, 5000 });
    // setChecked does not emit clicked, the signal OnSwitchToggled is connected to, hence the
    // direct call that follows to bring the other controls in line with the initial state.
    m_switch->setChecked(SelectAmount(m_amounts, m_strAmount));
    OnSwitchToggled();

    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setShowGrid(true);
    m_list->SetTextColor(kText);
    m_list->SetRowHeight(33);
    m_list->verticalHeader()->hide();
    // The number column with the row's check box, then the two codes across the list.
    const int w = width() - 52;
    // With the fixed width of 560, w is 508 and the columns get 71, 218 and 218 pixels. The casts
    // round down, so the sum of 507 stays within w.
    m_list->InsertColumn(0, QString(), Qt::AlignLeft, int(w * 0.14));
    m_list->InsertColumn(1, QStringLiteral("债权代码(起始)"), Qt::AlignLeft, int(w * 0.43));
    m_list->InsertColumn(2, QStringLiteral("债权代码(终止)"), Qt::AlignRight, int(w * 0.43));
    RequestRanges();
}

int CNoConfirmRecvDlg::DoModal()
{
    InitDialog();
    return exec();
}

// Builds a full request only to take the customer id from it, then sends a fresh one that carries
// nothing else. It is static and needs no dialog state, so the delayed call in OnRangeAdded can
// use it without a capture.
bool CNoConfirmRecvDlg::RequestRanges()
{
    ServiceRequests::Request request;
    request.set_custid(ServiceRequests::Build(QString(), std::nullopt).custid());
    return ServiceRequests::Send(request, kCustOpenSrv_13086);
}

int CNoConfirmRecvDlg::SelectedValue() const
{
    return int(GetComboSelectedData(m_amounts));
}

// Switching off puts the amount back to the first entry and locks the range controls, but leaves
// the listed rows alone. Nothing is sent here; the change takes effect through OnConfirm.
void CNoConfirmRecvDlg::OnSwitchToggled()
{
    const bool on = m_switch->isChecked();
    m_amounts->setEnabled(on);
    if (!on)
        m_amounts->setCurrentIndex(0);
    m_password->setReadOnly(!on);
    m_password->clear();
    for (QWidget* w : std::initializer_list<QWidget*> { m_list, m_add, m_delete, m_selectAll })
        w->setEnabled(on);
}

// The value -1 stands for no amount chosen, as in OnConfirm. The activated signal comes from the
// user's choice only, so the setCurrentIndex call in OnSwitchToggled does not lead here.
void CNoConfirmRecvDlg::OnAmountSelected()
{
    if (SelectedValue() != -1)
        m_switch->setChecked(true);
}

// Ticks or clears the check box of each row. Adding is blocked while the box is ticked; clearing
// it or a rebuilt list releases the button again.
void CNoConfirmRecvDlg::OnSelectAll()
{
    const bool all = m_selectAll->isChecked();
    for (int row = 0; row < m_list->rowCount(); ++row)
        if (QTableWidgetItem* item = m_list->item(row, 0))
            item->setCheckState(all ? Qt::Checked : Qt::Unchecked);
    m_add->setEnabled(!all);
}

// A row counts when it is highlighted or ticked, and it is listed once even if both apply. With
// rows 0 and 2 ticked and rows 2 and 3 highlighted the result is 0, 2, 3, in list order.
QList<int> CNoConfirmRecvDlg::ChosenRows() const
{
    QList<int> rows;
    const QList<int> selected = m_list->GetSelectedRows();
    for (int row = 0; row < m_list->rowCount(); ++row) {
        const QTableWidgetItem* item = m_list->item(row, 0);
        if (selected.contains(row) || (item && item->checkState() == Qt::Checked))
            rows << row;
    }
    return rows;
}

// An amount is required only when the switch is on. With the switch off the same button goes on to
// the removal.
void CNoConfirmRecvDlg::OnConfirm()
{
    if (m_switch->isChecked() && SelectedValue() == -1) {
        Warn(this, QStringLiteral("请选择免确认金额！"), m_amounts);
        return;
    }
    CheckIdentityThen(SetAmount);
}

void CNoConfirmRecvDlg::OnAdd()
{
    CheckIdentityThen(AddRange);
}

// The rows are tested here so that the password is not asked for in vain. They are read again when
// the request is built, so the choice itself is not stored.
void CNoConfirmRecvDlg::OnDelete()
{
    if (ChosenRows().isEmpty()) {
        Warn(this, QStringLiteral("请选择需要删除的记录！"));
        return;
    }
    CheckIdentityThen(DeleteRanges);
}

// The action is stored before anything else because the password dialog's signal carries none. If
// the user cancels, the flag stays false and the stored action is not run; the next call
// overwrites it.
void CNoConfirmRecvDlg::CheckIdentityThen(Action action)
{
    m_nPendingAction = action;
    if (m_bVerified) {
        RunPendingAction();
        return;
    }
    auto* dlg = new CCustSettingPwd(this);
    m_pPwdDlg = dlg;
    connect(dlg, &CCustSettingPwd::passwordAccepted, this, &CNoConfirmRecvDlg::DoPendingAction);
    m_bActionAfterCheck = false;
    dlg->exec();
    delete dlg;
    // The action runs once the identity check has closed, never inside its run.
    if (m_bActionAfterCheck) {
        // Cleared before the action runs, since AddRange starts an event loop of its own and may
        // keep this call open for long.
        m_bActionAfterCheck = false;
        RunPendingAction();
    }
}

// Reached from the password dialog's signal. While that dialog is visible this only sets the flag
// and closes it, which lets exec in CheckIdentityThen return and continue there. The verified mark
// lasts as long as this object, so later actions skip the check.
void CNoConfirmRecvDlg::DoPendingAction()
{
    m_bVerified = true;
    if (m_pPwdDlg && m_pPwdDlg->isVisible()) {
        m_bActionAfterCheck = true;
        m_pPwdDlg->close();
        return;
    }
    RunPendingAction();
}

void CNoConfirmRecvDlg::RunPendingAction()
{
    switch (m_nPendingAction) {
    // The switch decides the direction: on with 500 chosen sends 13043 with the text "500", off
    // sends 13044 with an empty parameter.
    case SetAmount: {
        auto request = ServiceRequests::Build(m_strServiceCode, m_nOperType);
        if (m_switch->isChecked()) {
            request.set_srvparam(std::to_string(SelectedValue()));
            ServiceRequests::Send(request, kCustOpenSrv_13043);
        } else {
            request.set_srvparam("");
            ServiceRequests::Send(request, kCustOpenSrv_13044);
        }
        break;
    }
    case AddRange: {
        auto* dlg = new CNoConfirmRecvAddDlg(this);
        m_pAddDlg = dlg;
        // The add dialog gets a copy of the ranges as listed now. exec blocks until it closes, and
        // OnRangeAdded reaches it meanwhile through m_pAddDlg, which turns null at the delete.
        dlg->SetRanges(ListedRanges());
        dlg->exec();
        delete dlg;
        break;
    }
    case DeleteRanges: {
        // One request carries all chosen rows, each named by its server id alone, without its
        // codes.
        auto request = ServiceRequests::Build(m_strServiceCode, std::nullopt);
        for (int row : ChosenRows())
            request.add_acceptcrdcodelist()->set_id(ToGbk(RangeId(row)));
        ServiceRequests::Send(request, kCustOpenSrv_13085);
        break;
    }
    }
}

void CNoConfirmRecvDlg::ShowPasswordError(const QString& text)
{
    if (m_pPwdDlg)
        m_pPwdDlg->ShowPasswordError(text);
}

QString CNoConfirmRecvDlg::RangeId(int row) const
{
    const QTableWidgetItem* item = m_list->item(row, 0);
    return item ? item->data(kIdRole).toString() : QString();
}

// Reads the displayed codes from columns 1 and 2, so the overlap check works on what the user
// sees.
std::vector<NoConfirmRanges::Range> CNoConfirmRecvDlg::ListedRanges() const
{
    std::vector<NoConfirmRanges::Range> ranges;
    for (int row = 0; row < m_list->rowCount(); ++row)
        ranges.push_back({ m_list->GetItemText(row, 1), m_list->GetItemText(row, 2) });
    return ranges;
}

// Replaces all rows, so ticks and highlights are lost. Repainting is held back until the last row
// is in, to avoid flicker.
void CNoConfirmRecvDlg::FillList(const Response& reply)
{
    m_list->setUpdatesEnabled(false);
    m_list->DeleteAllItems();
    int number = 0;
    for (const auto& bean : reply.acceptcrdcodelist()) {
        const int row = m_list->AppendRow(
            { QString::number(++number), FromGbk(bean.startcrdcode()), FromGbk(bean.endcrdcode()) });
        if (QTableWidgetItem* item = m_list->item(row, 0)) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            item->setData(kIdRole, FromGbk(bean.id()));
        }
    }
    m_list->setUpdatesEnabled(true);
    // The new rows start unticked, so the select-all box is reset to match. That does not trigger
    // OnSelectAll, so the add button is set here too, and only follows the switch.
    m_selectAll->setChecked(false);
    m_add->setEnabled(m_switch->isChecked());
}

void CNoConfirmRecvDlg::OnServiceChanged(const Response&)
{
    Warn(this, QStringLiteral("设置成功"));
    if (m_pPwdDlg)
        m_pPwdDlg->close();
}

// A refusal keeps the add dialog open for another try. On success, closing it ends the exec in
// RunPendingAction, which then deletes it.
void CNoConfirmRecvDlg::OnRangeAdded(const Response& reply)
{
    if (reply.responsemsg().rescode() != 0) {
        if (m_pAddDlg)
            m_pAddDlg->ShowAddFailure(reply);
        return;
    }
    if (m_pAddDlg)
        m_pAddDlg->close();
    // The list is asked for after a pause rather than at once. Passing this as context drops the
    // timer if the dialog is destroyed before it fires.
    QTimer::singleShot(ReplyPauseMs(), this, [] { RequestRanges(); });
}

// A refused deletion leaves the list and its ticks untouched, so the user can repeat it.
void CNoConfirmRecvDlg::OnRangeDeleted(const Response& reply)
{
    if (reply.responsemsg().rescode() != 0) {
        Warn(this, FromGbk(reply.responsemsg().resmsg()));
        return;
    }
    RequestRanges();
}

#include "moc_CNoConfirmRecvDlg.cpp"
