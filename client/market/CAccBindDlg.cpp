/*
 * Shows a short prompt with one button that takes the main window to its bank card page and then
 * closes the prompt.
 */
#include "market/CAccBindDlg.h"

#include "app/CclaimdeskApp.h"
#include "frame/CMainFrame.h"
#include "frame/CNavigationBar.h"
#include "market/MarketForm.h"
#include "ui/WidgetHelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBox>
#include <QVBoxLayout>

CAccBindDlg::CAccBindDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("134"));
    setWindowTitle(QStringLiteral("收款账户未绑定"));
    m_message = new QLabel(this);
    m_message->setWordWrap(true);
    m_message->setMinimumWidth(320);
    // Plain text keeps characters such as "<" in a message from being read as markup.
    m_message->setTextFormat(Qt::PlainText);
    m_btnBind = new QPushButton(QStringLiteral("立即绑定"), this);
    m_btnBind->setAccessibleName(m_btnBind->text());
    StyleTextButton(m_btnBind);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnBind);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(18);
    layout->addWidget(m_message);
    layout->addLayout(buttons);
    connect(m_btnBind, &QPushButton::clicked, this, &CAccBindDlg::OnBind);
}

// An empty argument leaves the present text alone, so a caller can replace just one of the three.
// The message has no default and stays blank until it is given here.
void CAccBindDlg::SetPromptTexts(const QString& message, const QString& caption, const QString& button)
{
    if (!message.isEmpty())
        m_message->setText(message);
    if (!caption.isEmpty())
        setWindowTitle(caption);
    if (!button.isEmpty()) {
        m_btnBind->setText(button);
        m_btnBind->setAccessibleName(button);
    }
}

QString CAccBindDlg::Message() const
{
    return m_message->text();
}

void CAccBindDlg::OnBind()
{
    CclaimdeskApp* app = theAppPtr();
    if (auto* frame = app ? qobject_cast<CMainFrame*>(app->m_pMainWnd.data()) : nullptr) {
        frame->OnSwitchView(2885);
        frame->SelectBankCardTab(0);
        // Index 4 needs at least five tabs, hence the test before it is activated.
        if (CNavigationBar* bar = frame->NavigationBar(); bar && bar->Tabs()->count() > 4)
            bar->SetActiveTab(4);
    }
    // The prompt is accepted even when there was no main window to switch, so the result does not
    // show that the page was opened.
    accept();
}
