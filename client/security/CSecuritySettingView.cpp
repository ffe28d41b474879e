/*
 * Shows the customer's service switches and amount limits as rows of status text and button, and
 * turns clicks into service requests or modal dialogs. A click does not change a switch by itself:
 * the row, and for the amount services the session value, follow the server's reply. Rows are
 * addressed by service code; 101 to 105 are plain switches, while the later codes carry an amount.
 * That amount is read back from the status text whenever a dialog needs it, so text and value must
 * stay in step. Each dialog is kept in a member while open, so that replies can reach or close it.
 */
#include "security/CSecuritySettingView.h"

#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "security/CCustSettingCFCADlg.h"
#include "security/CCustSettingNoPwdReceivedDlg.h"
#include "security/CCustSettingNoPwdTransDlg.h"
#include "security/CCustSettingPwd.h"
#include "security/CNetTransfeSingleDlg.h"
#include "security/CNoConfirmRecvDlg.h"
#include "security/SecurityUi.h"
#include "security/ServiceRequests.h"
#include "security/ServiceStatus.h"
#include "ui/CColorButton.h"

#include "CustLogin.pb.h"

#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

using namespace SecurityUi;

namespace {

// Ties a service code to its texts and control ids. A descriptionId of 0 means the row has no
// description. The table order sets the grid line only, which is why 108 can stand before 106.
struct RowDef {
    int code;
    const char* label;
    int statusId;
    int buttonId;
    const char* button;
    int descriptionId;
    const char* description;
};

// The rows in the order they are shown.
const RowDef kRowDefs[] = {
    { 101, "手机号登录：", 1055, 1056, "开启", 1005, "用手机号登录债权账号" },
    { 102, "网上登录：", 1058, 1057, "开启", 0, "" },
    { 103, "网上债权转让：", 1060, 1059, "开启", 1002, "通过Quorvel网、PC客户端及Quorvel微信服务号等渠道办理债权转让" },
    { 104, "手机APP登录：", 1062, 1061, "开启", 0, "" },
    { 105, "手机APP债权转让：", 1064, 1063, "开启", 1003, "通过Quorvel手机APP办理债权转让" },
    { 108, "CFCA证书验证转让：", 1066, 1065, "设置", 1004, "网上转让一定金额以上的债权时需使用CFCA证书" },
    { 106, "小额免密转让：", 1068, 1067, "设置", 1006, "网上（含手机APP）转让小金额的债权时无需输入转让密码" },
    { 107, "小额免密受让：", 1070, 1069, "设置", 1007, "网上（含手机APP）转让小金额的债权时无需输入转让密码" },
    { 109, "网上单笔转让限额：", 1076, 1072, "设置", 1080, "网上（含手机APP）转让债权时单笔不得超过一定的金额" },
    { 110, "网上单日转让限额：", 1077, 1073, "设置", 1081, "网上（含手机APP）转让债权时单日不得超过一定的金额" },
    { 111, "网上单笔受让限额：", 1078, 1074, "设置", 1082, "网上（含手机APP）受让债权时单笔不得超过一定的金额" },
    { 112, "网上单日受让限额：", 1079, 1075, "设置", 1083, "网上（含手机APP）受让债权时单日不得超过一定的金额" },
    { 113, "小额免确认受让：", 1084, 1085, "设置", 1086, "开启后，小金额的债权受让无需确认，自动受让。" },
};

// The names the switch questions use.
QString SwitchName(int code)
{
    switch (code) {
    case 101:
        return QStringLiteral("手机号登录");
    case 102:
        return QStringLiteral("网上登录");
    case 103:
        return QStringLiteral("网上债权转让");
    case 104:
        return QStringLiteral("手机APP登录");
    default:
        return QStringLiteral("手机APP债权转让");
    }
}

// The code arrives as GBK text. Callers pass the result through IsCode before using it as a row,
// because RowOf is meant for known codes.
int CodeOf(const CSecuritySettingView::Response& reply)
{
    return int(ServiceStatus::ParamInteger(FromGbk(reply.srvcode())));
}

QString ParamOf(const CSecuritySettingView::Response& reply)
{
    return FromGbk(reply.srvparam());
}

} // namespace

// Every row starts with the closed text, before any reply has come. Widgets are created from the
// table and stored in the row of their code, so later methods never depend on the display order.
CSecuritySettingView::CSecuritySettingView(QWidget* parent)
    : CViewBase(parent)
{
    setObjectName(QStringLiteral("2861"));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(10);
    int line = 0;
    for (const RowDef& def : kRowDefs) {
        auto* label = NewStatic(this, -1, QString::fromUtf8(def.label), kText, true);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Row& row = RowOf(def.code);
        row.status = NewStatic(this, def.statusId, ServiceStatus::kClosed);
        row.status->setMinimumWidth(110);
        row.button = new CColorButton(QString::fromUtf8(def.button), this);
        row.button->setObjectName(QString::number(def.buttonId));
        // chopped(1) drops the full-width colon at the end of the label, so "手机号登录：" and "开启" give
        // "手机号登录开启".
        row.button->setAccessibleName(QString::fromUtf8(def.label).chopped(1) + QString::fromUtf8(def.button));
        row.button->setFixedSize(64, 24);
        grid->addWidget(label, line, 0);
        grid->addWidget(row.status, line, 1);
        grid->addWidget(row.button, line, 2);
        if (def.descriptionId)
            grid->addWidget(NewStatic(this, def.descriptionId, QString::fromUtf8(def.description), kNote), line, 3);
        ++line;

        const int code = def.code;
        // Codes up to 105 are switches, 106, 107, 108 and 113 have their own dialogs, and the
        // final branch takes what is left, 109 to 112. A new code above 105 needs its own branch,
        // or it would open the limit dialog.
        connect(row.button, &CColorButton::clicked, this, [this, code] {
            if (code <= 105)
                OnToggleSwitch(code);
            else if (code == 106)
                OnNoPwdTransferSetting();
            else if (code == 107)
                OnNoPwdReceiptSetting();
            else if (code == 108)
                OnCfcaSetting();
            else if (code == 113)
                OnNoConfirmSetting();
            else
                OnLimitSetting(code);
        });
    }
    // Column 4 holds no widget; it takes the spare width so that the four used columns stay
    // together.
    grid->setColumnStretch(4, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 20);
    layout->addLayout(grid);
    layout->addStretch();
}

// Deletes any dialog still alive before the base class destroys the remaining children. Deleting a
// null member does nothing.
CSecuritySettingView::~CSecuritySettingView()
{
    delete m_pPwdDlg;
    delete m_pCfcaDlg;
    delete m_pNoPwdTransDlg;
    delete m_pNoPwdRecvDlg;
    delete m_pLimitDlg;
    delete m_pNoConfirmDlg;
}

CCustSettingPwd* CSecuritySettingView::IdentityDialog() const
{
    return m_pPwdDlg;
}
CCustSettingCFCADlg* CSecuritySettingView::CfcaDialog() const
{
    return m_pCfcaDlg;
}
CCustSettingNoPwdTransDlg* CSecuritySettingView::NoPwdTransferDialog() const
{
    return m_pNoPwdTransDlg;
}
CCustSettingNoPwdReceivedDlg* CSecuritySettingView::NoPwdReceiptDialog() const
{
    return m_pNoPwdRecvDlg;
}
CNetTransfeSingleDlg* CSecuritySettingView::LimitDialog() const
{
    return m_pLimitDlg;
}
CNoConfirmRecvDlg* CSecuritySettingView::NoConfirmDialog() const
{
    return m_pNoConfirmDlg;
}

// An unknown code gives 0 here, an empty text from StatusText and null from Button, so these three
// accept any number.
int CSecuritySettingView::State(int code) const
{
    return IsCode(code) ? RowOf(code).state : 0;
}

QString CSecuritySettingView::StatusText(int code) const
{
    return IsCode(code) ? RowOf(code).status->text() : QString();
}

CColorButton* CSecuritySettingView::Button(int code) const
{
    return IsCode(code) ? RowOf(code).button : nullptr;
}

void CSecuritySettingView::OnViewQuery(int)
{
    QueryServices();
}

// Sends a separate query for each service; ShowServiceState handles one service per reply, so the
// rows fill independently.
void CSecuritySettingView::QueryServices()
{
    const CclaimdeskApp* app = theAppPtr();
    if (app && !app->Session().mobile().empty())
        QueryService(101);
    else
        RowOf(101).state = kClosed;
    for (int code = 102; code <= kLastCode; ++code)
        QueryService(code);
}

bool CSecuritySettingView::QueryService(int code)
{
    return ServiceRequests::Query(QString::number(code));
}

// For the plain switches only. The button names the action, not the state: an open service shows
// "关闭". The unqualified kOpen and kClosed are states, while those of ServiceStatus are the texts
// shown.
void CSecuritySettingView::SetSwitchRow(int code, int state)
{
    Row& row = RowOf(code);
    row.state = state;
    row.status->setText(state == kOpen ? ServiceStatus::kOpen : ServiceStatus::kClosed);
    row.button->setText(state == kOpen ? QStringLiteral("关闭") : QStringLiteral("开启"));
    row.button->setAccessibleName(SwitchName(code) + row.button->text());
    row.button->setEnabled(true);
}

void CSecuritySettingView::SetStatus(int code, const QString& text)
{
    RowOf(code).status->setText(text);
}

// The status text is the source of the amount, so a change to its wording must be matched in
// ServiceStatus::RowAmount.
QString CSecuritySettingView::RowAmount(int code) const
{
    return ServiceStatus::RowAmount(code, StatusText(code));
}

// Keeps the login data in line with a confirmed change. OnServiceClosed passes "-1" for a closed
// service. Without an app object nothing is stored.
void CSecuritySettingView::StoreThreshold(int code, const std::string& value)
{
    CclaimdeskApp* app = theAppPtr();
    if (!app)
        return;
    auto& s = app->m_loginResponse;
    // Only 106 and 107 are integer fields, so the value is clamped before narrowing: 3000000000
    // becomes 2147483647 instead of wrapping to a negative amount. The other fields keep the text
    // as given.
    auto asInt = [&] {
        const long long v = ServiceStatus::ParamInteger(QString::fromStdString(value));
        return static_cast<std::int32_t>(std::clamp<long long>(v, INT_MIN, INT_MAX));
    };
    switch (code) {
    case 106:
        s.set_nopwdoutamount(asInt());
        break;
    case 107:
        s.set_nopwdinamount(asInt());
        break;
    case 108:
        s.set_tradeneedcaamount(value);
        break;
    case 109:
        s.set_netoutsingle(value);
        break;
    case 110:
        s.set_netoutdaytotal(value);
        break;
    case 111:
        s.set_netintsingle(value);
        break;
    case 112:
        s.set_netindaytotal(value);
        break;
    case 113:
        s.set_noconfirmrecvamount(value);
        break;
    default:
        break;
    }
}

// ---- replies ----

void CSecuritySettingView::ShowServiceState(const Response& reply)
{
    const int code = CodeOf(reply);
    if (!IsCode(code))
        return;
    const unsigned flag = reply.openflag();
    if (flag != kOpen && flag != kClosed)
        return;
    if (code <= 105) {
        SetSwitchRow(code, int(flag));
        return;
    }
    const QString param = ParamOf(reply);
    RowOf(code).state = int(flag);
    // One member serves all rows and holds the latest amount handled, so code that needs a given
    // row's amount must set it from RowAmount first, as the CFCA paths do.
    m_strAmount = param;
    SetStatus(code, flag == kOpen ? ServiceStatus::Reported(code, param) : ServiceStatus::kClosed);
}

// Shows the server's reason, then queries the service again so that the row returns to the state
// the server holds.
void CSecuritySettingView::OnRefused(int code, const Response& reply)
{
    ShowInfoMessage(FromGbk(reply.responsemsg().resmsg()));
    QueryService(code);
}

// 103 and 105 share the password dialog, and 109 to 112 share the limit dialog. 113 is absent
// because its dialog stays open to show the answer. Closing does not delete: the method that
// opened the dialog does that once the modal call returns.
void CSecuritySettingView::CloseDialogOf(int code)
{
    QWidget* dialog = nullptr;
    switch (code) {
    case 103:
    case 105:
        dialog = m_pPwdDlg;
        break;
    case 106:
        dialog = m_pNoPwdTransDlg;
        break;
    case 107:
        dialog = m_pNoPwdRecvDlg;
        break;
    case 108:
        dialog = m_pCfcaDlg;
        break;
    case 109:
    case 110:
    case 111:
    case 112:
        dialog = m_pLimitDlg;
        break;
    default:
        break;
    }
    if (dialog)
        dialog->close();
}

void CSecuritySettingView::OnServiceOpened(const Response& reply)
{
    const int code = CodeOf(reply);
    if (!IsCode(code))
        return;
    const unsigned rescode = reply.responsemsg().rescode();
    // This result for 101 shows the row as closed with its message and, unlike OnRefused, sends no
    // new query. It has to be tested before the general non-zero case below.
    if (code == 101 && rescode == 200) {
        Row& row = RowOf(101);
        row.status->setText(ServiceStatus::kClosed);
        row.button->setText(QStringLiteral("开启"));
        row.button->setEnabled(true);
        Warn(this, FromGbk(reply.responsemsg().resmsg()));
        return;
    }
    if (rescode != 0) {
        OnRefused(code, reply);
        return;
    }
    if (code <= 105) {
        SetSwitchRow(code, kOpen);
        CloseDialogOf(code);
        return;
    }
    const QString param = ParamOf(reply);
    // State, text and session value are updated together, so that the next dialog opened from this
    // row starts from the confirmed amount.
    RowOf(code).state = kOpen;
    m_strAmount = param;
    SetStatus(code, ServiceStatus::Confirmed(code, param));
    StoreThreshold(code, ServiceStatus::SessionValue(code, param));
    if (code == 113) {
        if (m_pNoConfirmDlg)
            m_pNoConfirmDlg->OnServiceChanged(reply);
        // The view is the timer's context object, so the query is dropped if the view is destroyed
        // during the pause.
        QTimer::singleShot(ReplyPauseMs(), this, [this] { QueryService(113); });
        return;
    }
    CloseDialogOf(code);
}

// Mirrors OnServiceOpened. The plain switches close no dialog, since closing one asks only a
// yes/no question.
void CSecuritySettingView::OnServiceClosed(const Response& reply)
{
    const int code = CodeOf(reply);
    if (!IsCode(code))
        return;
    if (reply.responsemsg().rescode() != 0) {
        OnRefused(code, reply);
        return;
    }
    if (code <= 105) {
        SetSwitchRow(code, kClosed);
        return;
    }
    RowOf(code).state = kClosed;
    SetStatus(code, ServiceStatus::kClosed);
    m_strAmount.clear();
    // "-1" marks the service as closed in the session; "0" would not do, as OnServiceNotice reads
    // "0" for 108 as open for any amount.
    StoreThreshold(code, "-1");
    if (code == 113) {
        QueryService(113);
        if (m_pNoConfirmDlg)
            m_pNoConfirmDlg->OnServiceChanged(reply);
        return;
    }
    CloseDialogOf(code);
}

// Range replies matter only to the open dialog; with none open they are dropped, here and in the
// two similar handlers.
void CSecuritySettingView::OnNoConfirmRangeAdded(const Response& reply)
{
    if (m_pNoConfirmDlg)
        m_pNoConfirmDlg->OnRangeAdded(reply);
}

void CSecuritySettingView::OnNoConfirmRangeDeleted(const Response& reply)
{
    if (m_pNoConfirmDlg)
        m_pNoConfirmDlg->OnRangeDeleted(reply);
}

void CSecuritySettingView::OnServiceNotice(const Response& reply)
{
    // An unasked notice: it reports a change; it never sends one or ends a password check.
    if (reply.responsemsg().rescode() != 0) {
        ShowInfoMessage(FromGbk(reply.responsemsg().resmsg()));
        return;
    }
    const QString amount = ParamOf(reply);
    // Operation 3 is the closing one, as in OnToggleSwitch. The notice's service code is not read:
    // whichever dialogs are open decide which rows change.
    if (reply.opertype() == 3) {
        if (m_pNoPwdTransDlg) {
            SetStatus(106, ServiceStatus::kClosed);
            m_pNoPwdTransDlg->close();
        }
        if (m_pNoPwdRecvDlg) {
            SetStatus(107, ServiceStatus::kClosed);
            m_pNoPwdRecvDlg->close();
        }
    }
    if (m_pCfcaDlg) {
        m_strAmount = amount;
        // For 108, "50000" shows the amount with its unit and "0" means any amount, both open;
        // other values, such as "-1", mean closed. That is why "0" is compared as text after the
        // test for 1 or more.
        if (ServiceStatus::ParamInteger(amount) >= 1) {
            SetStatus(108, amount + ServiceStatus::Unit(108));
            RowOf(108).state = kOpen;
        } else if (amount == QLatin1String("0")) {
            SetStatus(108, ServiceStatus::kAnyAmount);
            RowOf(108).state = kOpen;
        } else {
            SetStatus(108, ServiceStatus::kClosed);
            RowOf(108).state = kClosed;
        }
        m_pCfcaDlg->close();
    }
}

void CSecuritySettingView::OnCfcaCheckReply(const Response& reply)
{
    if (reply.responsemsg().rescode() != 0) {
        ShowInfoMessage(FromGbk(reply.responsemsg().resmsg()));
        return;
    }
    if (ServiceStatus::ParamInteger(FromGbk(reply.iscfcalinked())) < 1) {
        ShowInfoMessage(QStringLiteral("您尚未申请CFCA证书或证书已过期！"));
        return;
    }
    // Remembered so that later clicks can skip the 13046 check while row 108 is not closed.
    m_bCfcaLinked = true;
    m_strAmount = RowAmount(108);
    OpenCfcaDialog();
}

void CSecuritySettingView::OnNoConfirmRangesReply(const Response& reply)
{
    if (m_pNoConfirmDlg)
        m_pNoConfirmDlg->FillList(reply);
}

// The three messages handled here are consumed even when the payload is not a Response, in which
// case nothing happens. All other events go on to CViewBase.
bool CSecuritySettingView::event(QEvent* e)
{
    if (AppEvent::Is(e)) {
        auto* a = static_cast<AppEvent*>(e);
        const auto* reply = a->replyAs<Response>();
        switch (a->msg()) {
        case WM_APP_REPLY_OK:
            if (reply && a->lParam() == 1)
                OnServiceNotice(*reply);
            return true;
        case WM_APP_CFCA_SETTING_REPLY:
            if (reply)
                OnCfcaCheckReply(*reply);
            return true;
        case WM_APP_REPLY_VALUE:
            if (reply)
                OnNoConfirmRangesReply(*reply);
            return true;
        default:
            break;
        }
    }
    return CViewBase::event(e);
}

// ---- buttons ----

void CSecuritySettingView::OnToggleSwitch(int code)
{
    const int state = RowOf(code).state;
    const CclaimdeskApp* app = theAppPtr();
    const std::string mobile = app ? app->Session().mobile() : std::string();
    if (code == 101 && state == kClosed && mobile.empty()) {
        SetSwitchRow(101, kClosed);
        Warn(this, QStringLiteral("您的账号还未绑定手机号，请先进行绑定！"));
        return;
    }
    if (state == kOpen) {
        if (!AskYesNo(this, QStringLiteral("确定关闭%1吗？").arg(SwitchName(code))))
            return;
        // Operation 3 with 13044 closes a service; operation 2 with 13043 opens it. Only 101 also
        // carries the mobile number.
        auto request = ServiceRequests::Build(QString::number(code), 3);
        if (code == 101)
            request.set_mobile(mobile);
        ServiceRequests::Send(request, kCustOpenSrv_13044);
        return;
    }
    if (state != kClosed)
        return; // not reported yet
    if (!AskYesNo(this, QStringLiteral("确定开启%1吗？").arg(SwitchName(code))))
        return;
    if (code == 103 || code == 105) {
        // Opening a transfer channel proves the identity first; the dialog sends the
        // opening once the password passed, and this view closes it on the answer.
        delete m_pPwdDlg;
        auto* dlg = new CCustSettingPwd(this);
        m_pPwdDlg = dlg;
        dlg->SetService(QString::number(code), 2);
        // Connected before exec(), which blocks until the dialog ends; a later connection would
        // miss the signal.
        connect(dlg, &CCustSettingPwd::passwordAccepted, dlg, &CCustSettingPwd::SendOpenRequest);
        dlg->exec();
        // The member is not reset after the delete, so this relies on a pointer that clears itself
        // when its dialog is destroyed. The other dialog methods follow the same pattern.
        delete m_pPwdDlg;
        return;
    }
    auto request = ServiceRequests::Build(QString::number(code), 2);
    if (code == 101)
        request.set_mobile(mobile);
    ServiceRequests::Send(request, kCustOpenSrv_13043);
}

// Callers must put the amount of row 108 into m_strAmount first; it is handed to the dialog as its
// starting value.
void CSecuritySettingView::OpenCfcaDialog()
{
    delete m_pCfcaDlg;
    auto* dlg = new CCustSettingCFCADlg(this);
    m_pCfcaDlg = dlg;
    dlg->SetService(QStringLiteral("108"), 2, m_strAmount);
    dlg->DoModal();
    delete m_pCfcaDlg;
}

void CSecuritySettingView::OnCfcaSetting()
{
    // Once the certificate is known to be linked and the row is not closed, the dialog opens
    // directly. Otherwise the check is sent and OnCfcaCheckReply opens the dialog.
    if (m_bCfcaLinked && RowOf(108).state != kClosed) {
        m_strAmount = RowAmount(108);
        OpenCfcaDialog();
        return;
    }
    ServiceRequests::Send(ServiceRequests::Build(QStringLiteral("108"), 1), kCustOpenSrv_13046);
}

void CSecuritySettingView::OnNoPwdTransferSetting()
{
    const int state = RowOf(106).state;
    delete m_pNoPwdTransDlg;
    auto* dlg = new CCustSettingNoPwdTransDlg(this);
    m_pNoPwdTransDlg = dlg;
    // An open service is passed as 3, a closed one as 2 and a state not yet reported as -1.
    dlg->SetService(QStringLiteral("106"), state == kOpen ? 3 : state == kClosed ? 2 : -1, RowAmount(106));
    dlg->DoModal();
    delete m_pNoPwdTransDlg;
}

void CSecuritySettingView::OnNoPwdReceiptSetting()
{
    delete m_pNoPwdRecvDlg;
    auto* dlg = new CCustSettingNoPwdReceivedDlg(this);
    m_pNoPwdRecvDlg = dlg;
    // Unlike 106, a closed service and one not yet reported are both passed as -1.
    dlg->SetService(QStringLiteral("107"), RowOf(107).state == kOpen ? 3 : -1, RowAmount(107));
    dlg->DoModal();
    delete m_pNoPwdRecvDlg;
}

void CSecuritySettingView::OnLimitSetting(int code)
{
    // Pairs the single and daily limits of the same direction, 109 with 110 and 111 with 112, so
    // the dialog receives both amounts.
    const int paired = code == 109 ? 110 : code == 110 ? 109 : code == 111 ? 112 : 111;
    delete m_pLimitDlg;
    auto* dlg = new CNetTransfeSingleDlg(this);
    m_pLimitDlg = dlg;
    // Codes 109 to 112 become limit kinds 1 to 4; for 110 the dialog gets kind 2, the amount of
    // 110 and then that of 109. Open or closed is judged by the status text here, not by the row's
    // state.
    dlg->SetLimit(
        code - 108, StatusText(code) != ServiceStatus::kClosed ? kOpen : kClosed, RowAmount(code), RowAmount(paired));
    dlg->DoModal();
    delete m_pLimitDlg;
}

// While this dialog is open, the range replies and the open and close replies for 113 are passed
// to it through m_pNoConfirmDlg, so the member must be set before DoModal.
void CSecuritySettingView::OnNoConfirmSetting()
{
    delete m_pNoConfirmDlg;
    auto* dlg = new CNoConfirmRecvDlg(this);
    m_pNoConfirmDlg = dlg;
    dlg->SetService(QStringLiteral("113"), RowOf(113).state == kOpen ? 3 : -1, RowAmount(113));
    dlg->DoModal();
    delete m_pNoConfirmDlg;
}

#include "moc_CSecuritySettingView.cpp"
