/*
 * Edits a list of up to ten customers and has the server check it before the dialog closes. The
 * rows are loaded from m_reqInitial when the dialog is shown, and OnConfirm tests them locally,
 * stores them in m_reqResult and sends them off. Both requests are asynchronous: the answers come
 * back through event(), which hands them to the matching reply method. They find the dialog
 * through a file-wide pointer that showEvent sets and hideEvent clears, so only a visible dialog
 * receives them.
 */
#include "market/financing/DirectedSaleDlg.h"

#include "app/MessageBox.h"
#include "app/SessionCustId.h"
#include "market/MarketForm.h"
#include "market/MarketSession.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/WidgetHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pb = com::quorvel::tc::common::buff;

namespace {

// A QPointer turns null by itself when the dialog is destroyed, so OpenDialog cannot return a
// dangling pointer even if no hide event came first.
QPointer<CSpecialDirectionDlg>& OpenOne()
{
    static QPointer<CSpecialDirectionDlg> open;
    return open;
}

} // namespace

CSpecialDirectionDlg::CSpecialDirectionDlg(QWidget* parent)
    : QDialog(parent)
    , m_regularPicker(this)
{
    setObjectName(QStringLiteral("5011"));
    setWindowTitle(QStringLiteral("指定客户选择"));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    grid->addWidget(MarketForm::MakeLabel(QStringLiteral("客户号"), this), 0, 1, Qt::AlignCenter);
    grid->addWidget(MarketForm::MakeLabel(QStringLiteral("客户名称"), this), 0, 2, Qt::AlignCenter);
    for (int i = 0; i < kRows; ++i) {
        const QString number = QString::number(i + 1);
        grid->addWidget(MarketForm::MakeLabel(number, this), i + 1, 0, Qt::AlignRight);
        m_numbers[i] = new QLineEdit(this);
        m_numbers[i]->setObjectName(QString::number(1241 + i));
        m_numbers[i]->setAccessibleName(QStringLiteral("客户号") + number);
        m_names[i] = new QLineEdit(this);
        m_names[i]->setObjectName(QString::number(1251 + i));
        m_names[i]->setAccessibleName(QStringLiteral("客户名称") + number);
        m_numbers[i]->setMinimumWidth(140);
        m_names[i]->setMinimumWidth(180);
        grid->addWidget(m_numbers[i], i + 1, 1);
        grid->addWidget(m_names[i], i + 1, 2);
    }

    m_btnRegular = MarketForm::MakeButton(QStringLiteral("从常用户客户中选择"), this);
    m_btnRegular->setObjectName(QStringLiteral("1065"));
    m_btnOk = MarketForm::MakeButton(QStringLiteral("确定"), this);
    m_btnOk->setObjectName(QStringLiteral("1004"));
    m_btnCancel = MarketForm::MakeButton(QStringLiteral("取消"), this);
    m_btnCancel->setObjectName(QStringLiteral("1056"));
    for (QPushButton* b : { m_btnRegular, m_btnOk, m_btnCancel })
        StyleTextButton(b);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnRegular);
    buttons->addStretch(1);
    buttons->addWidget(m_btnOk);
    buttons->addWidget(m_btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(m_btnRegular, &QPushButton::clicked, this, &CSpecialDirectionDlg::OnFromRegularCustomers);
    connect(m_btnOk, &QPushButton::clicked, this, &CSpecialDirectionDlg::OnConfirm);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

CSpecialDirectionDlg::~CSpecialDirectionDlg() = default;

CSpecialDirectionDlg* CSpecialDirectionDlg::OpenDialog()
{
    return OpenOne().data();
}

void CSpecialDirectionDlg::showEvent(QShowEvent* e)
{
    // The rows start from the pane's request (ten at most), the rest empty.
    const auto& list = m_reqInitial.custlist();
    // Both edits of a row are written even when the request has no customer for it, which removes
    // text left from an earlier run. The caller therefore has to set m_reqInitial before showing
    // the dialog.
    for (int i = 0; i < kRows; ++i) {
        m_numbers[i]->setText(i < list.size() ? FromGbk(list[i].custno()) : QString());
        m_names[i]->setText(i < list.size() ? FromGbk(list[i].custname()) : QString());
    }
    OpenOne() = this;
    QDialog::showEvent(e);
    m_numbers[0]->setFocus();
}

void CSpecialDirectionDlg::hideEvent(QHideEvent* e)
{
    // Compared with this first, so that hiding one dialog does not unregister another that was
    // shown after it.
    if (OpenOne() == this)
        OpenOne() = nullptr;
    QDialog::hideEvent(e);
}

// k counts from 1 as on the screen and must lie within 1 to kRows, because it indexes the array
// without a check.
void CSpecialDirectionDlg::FocusNumber(int k, bool selectAll)
{
    QLineEdit* edit = m_numbers[k - 1];
    if (selectAll)
        edit->selectAll();
    edit->setFocus();
}

void CSpecialDirectionDlg::OnFromRegularCustomers()
{
    const auto custId = SessionCustIdAs<std::uint64_t>();
    // Without a session customer id no request goes out and the rows stay as they are.
    if (!custId)
        return;
    pb::DirectionCustMsg::Request request;
    request.set_custid(*custId);
    SendPacket(request.SerializeAsString(), kDirectionCust_13753, kConnBusiness, true);
}

void CSpecialDirectionDlg::OnConfirm()
{
    // The result is rebuilt on each attempt, so customers from a refused list do not pile up. It
    // is filled before the server has answered and counts only once the dialog ends with Accepted.
    m_reqResult.Clear();
    const QString own = FromGbk(MarketSession().custno()).trimmed();
    QString numbers[kRows];
    for (int i = 0; i < kRows; ++i)
        numbers[i] = m_numbers[i]->text().trimmed();
    // Each filled row is tested against the customer's own number and then against the rows below
    // it, and the first hit ends the attempt. With the same number in rows 1 and 3, k is 0 and j
    // is 2: the message names groups 1 and 3 and the focus goes to row 3. Empty rows are skipped
    // as k and cannot equal a filled number as j, so gaps between rows are allowed.
    for (int k = 0; k < kRows; ++k) {
        if (numbers[k].isEmpty())
            continue;
        if (numbers[k] == own) {
            ShowMessage(this, QStringLiteral("不可以推送给自己"), QStringLiteral("提示"), QMessageBox::Warning);
            FocusNumber(k + 1, true);
            return;
        }
        for (int j = k + 1; j < kRows; ++j) {
            if (numbers[j] == numbers[k]) {
                ShowMessage(this, QStringLiteral("第 %1 组的客户号与第 %2 组的客户号重复！").arg(k + 1).arg(j + 1),
                    QStringLiteral("客户号重复"), QMessageBox::Warning);
                FocusNumber(j + 1, false);
                return;
            }
        }
    }
    pb::PublishCustMsg::Request check;
    for (int i = 0; i < kRows; ++i) {
        if (numbers[i].isEmpty())
            continue;
        // The name goes as typed; a row with a name but no number is left out.
        auto* c = m_reqResult.add_custlist();
        c->set_custno(ToGbk(numbers[i]));
        c->set_custname(ToGbk(m_names[i]->text()));
        *check.add_reqlist() = *c;
    }
    // No numbers at all is a valid answer: there is nothing for the server to check, so the dialog
    // closes at once with an empty CUSTLIST.
    if (check.reqlist_size() == 0) {
        accept();
        return;
    }
    // The dialog stays open here; OnPublishCheckReply closes it when the server answers with code
    // 0.
    SendPacket(check.SerializeAsString(), kPublishCust_13761, kConnBusiness, true);
}

void CSpecialDirectionDlg::OnRegularCustomersReply(const Customers& reply)
{
    m_regularPicker.m_offered = reply;
    if (m_regularPicker.exec() != QDialog::Accepted)
        return;
    const auto& chosen = m_regularPicker.m_result.rsplist();
    // The choice replaces all ten rows instead of adding to them: with three customers chosen,
    // rows 4 to 10 are emptied, typed ones included. Customers beyond the tenth are not taken
    // over. Cancelling the picker returned above and left the rows alone.
    for (int i = 0; i < kRows; ++i) {
        m_numbers[i]->setText(i < chosen.size() ? FromGbk(chosen[i].custno()) : QString());
        m_names[i]->setText(i < chosen.size() ? FromGbk(chosen[i].custname()) : QString());
    }
}

void CSpecialDirectionDlg::OnPublishCheckReply(const CheckReply& reply)
{
    const auto& res = reply.responsemsg();
    if (res.rescode() == 0) {
        accept();
        return;
    }
    // A refusal keeps every typed value; the first bad row gets the focus.
    ShowMessage(this, FromGbk(res.resmsg()), QStringLiteral("提示"), QMessageBox::Warning);
    // The range test protects the array access in FocusNumber: a row of 0 or 11 shows the message
    // but moves no focus.
    if (reply.errrow() >= 1 && reply.errrow() <= kRows)
        FocusNumber(reply.errrow(), false);
}

bool CSpecialDirectionDlg::event(QEvent* e)
{
    if (AppEvent::Is(e)) {
        auto& app = static_cast<AppEvent&>(*e);
        if (app.type() == QEvent::Type(WM_APP_REPLY_DETAIL)) {
            if (const auto* r = app.replyAs<Customers>())
                OnRegularCustomersReply(*r);
        } else if (app.type() == QEvent::Type(WM_APP_REPLY_OK)) {
            if (const auto* r = app.replyAs<CheckReply>())
                OnPublishCheckReply(*r);
        }
        // Every application message ends here, including those of other types or without a usable
        // reply; none is passed on to QDialog.
        return true;
    }
    return QDialog::event(e);
}

#include "moc_DirectedSaleDlg.cpp"
