/*
 * Shows four account texts for a last check and records whether the user confirmed them. The
 * caller fills them with SetAccountTexts before opening the dialog and reads Confirmed once it has
 * finished. The flag becomes 1 only in the submit button's handler, while SetAccountTexts and
 * reject both put it back to 0.
 */
#include "banking/cards/CAddBankCardConfirmDlg.h"

#include "banking/cards/BankingUi.h"
#include "security/SecurityUi.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace SecurityUi;

CAddBankCardConfirmDlg::CAddBankCardConfirmDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("233"));
    setWindowTitle(QStringLiteral("银行卡确认"));
    ApplySkinBackground(this);
    m_holder = BankingUi::NewEdit(this, 1268, QStringLiteral("户名"), true);
    m_number = BankingUi::NewEdit(this, 1267, QStringLiteral("银行账号"), true);
    m_bank = BankingUi::NewEdit(this, 1266, QStringLiteral("开户行"), true);
    m_branch = BankingUi::NewEdit(this, 1265, QStringLiteral("支行名称"), true);
    m_submit = NewButton(this, 1263, QStringLiteral("确认提交"));
    m_retype = NewButton(this, 1264, QStringLiteral("重新输入"));

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->setVerticalSpacing(10);
    for (QLineEdit* e : { m_holder, m_number, m_bank, m_branch }) {
        e->setMinimumWidth(300);
        // The visible row label is the edit's accessible name plus a colon, so changing that name
        // changes the label too.
        form->addRow(NewStatic(this, -1, e->accessibleName() + QStringLiteral("：")), e);
    }
    auto* note = NewStatic(this, -1,
        QStringLiteral("添加的银行卡用于接收应收账款资金，为了保障资金及时到账，\r\n\r\n请务必准确填写银行账户信息。")
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_submit);
    buttons->addWidget(m_retype);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 14);
    layout->setSpacing(14);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addLayout(buttons);

    connect(m_submit, &QPushButton::clicked, this, [this] {
        // Set before accept(), which emits finished: CAddBankCardDlg reads the flag in its handler
        // for that signal.
        m_confirmed = 1;
        accept();
    });
    connect(m_retype, &QPushButton::clicked, this, &CAddBankCardConfirmDlg::reject);
}

void CAddBankCardConfirmDlg::SetAccountTexts(
    const QString& holder, const QString& number, const QString& bank, const QString& branch)
{
    m_confirmed = 0;
    m_holder->setText(holder);
    m_number->setText(number);
    m_bank->setText(bank);
    m_branch->setText(branch);
}

// Escape and the window's close button also end in reject(), so the flag is cleared on those paths
// as well as for the retype button.
void CAddBankCardConfirmDlg::reject()
{
    m_confirmed = 0;
    QDialog::reject();
}

#include "moc_CAddBankCardConfirmDlg.cpp"
