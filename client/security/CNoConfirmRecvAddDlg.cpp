/*
 * Takes a first and a last claim code, has NoConfirmRanges test them against the ranges handed in,
 * and sends them as one addition. The two edits are the shared state: ValidateCodes writes the
 * checked codes back into them, and OnConfirm builds the request from there. SetRanges must come
 * before the dialog runs, or the codes are compared with an empty list. Sending does not close the
 * dialog, so the user's input is still there if the reply is a refusal.
 */
#include "security/CNoConfirmRecvAddDlg.h"

#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "security/SecurityUi.h"
#include "security/ServiceRequests.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace SecurityUi;

namespace {
// The limit of 20 characters holds for setText as well as for typing, so it also bounds the codes
// that ValidateCodes writes back.
QLineEdit* NewCodeEdit(QWidget* parent, int id, const QString& label)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setMaxLength(20);
    edit->setAccessibleName(label);
    edit->setMinimumWidth(200);
    return edit;
}
}

CNoConfirmRecvAddDlg::CNoConfirmRecvAddDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("168"));
    setWindowTitle(QStringLiteral("新增免确认受让的债权"));
    ApplySkinBackground(this);
    m_start = NewCodeEdit(this, 1093, QStringLiteral("债权代码(起始)"));
    m_end = NewCodeEdit(this, 1094, QStringLiteral("债权代码(终止)"));
    m_ok = NewButton(this, 1095, QStringLiteral("确定"));
    m_ok->setDefault(true);
    m_cancel = NewButton(this, 1096, QStringLiteral("取消"));

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(12);
    grid->addWidget(NewStatic(this, -1, QStringLiteral("债权代码(起始)")), 0, 0, Qt::AlignRight);
    grid->addWidget(m_start, 0, 1);
    grid->addWidget(NewStatic(this, -1, QStringLiteral("债权代码(终止)")), 1, 0, Qt::AlignRight);
    grid->addWidget(m_end, 1, 1);
    auto* buttons = NewButtonRow(m_ok, m_cancel);
    auto* layout = NewDialogLayout(this, 14);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &CNoConfirmRecvAddDlg::OnConfirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CNoConfirmRecvAddDlg::~CNoConfirmRecvAddDlg() = default;

// A failed check leaves both edits as typed. The focus target is the start edit when the check
// blames it; otherwise none is passed to Warn.
bool CNoConfirmRecvAddDlg::ValidateCodes()
{
    const NoConfirmRanges::Check check = NoConfirmRanges::CheckNewRange(m_start->text(), m_end->text(), m_ranges);
    if (!check.ok()) {
        Warn(this, check.message, check.focusStart ? m_start : nullptr);
        return false;
    }
    m_start->setText(check.start);
    m_end->setText(check.end);
    return true;
}

// The result is that of Send once the codes pass, so true says nothing about the server's verdict,
// which arrives later as a reply.
bool CNoConfirmRecvAddDlg::OnConfirm()
{
    if (!ValidateCodes())
        return false;
    auto request = ServiceRequests::Build(QString(), std::nullopt);
    auto* bean = request.add_acceptcrdcodelist();
    bean->set_startcrdcode(ToGbk(m_start->text().trimmed()));
    bean->set_endcrdcode(ToGbk(m_end->text().trimmed()));
    return ServiceRequests::Send(request, kCustOpenSrv_13084);
}

void CNoConfirmRecvAddDlg::ShowAddFailure(const com::quorvel::tc::common::buff::CustOpenSrvMsg_Response& reply)
{
    if (reply.responsemsg().rescode() != 0)
        Warn(this, FromGbk(reply.responsemsg().resmsg()));
}

#include "moc_CNoConfirmRecvAddDlg.cpp"
