/*
 * Shows a message with a bind and a cancel button, and takes the user to the place where an
 * account is bound. The constructor supplies default texts, which SetPromptTexts can replace
 * before the dialog is run. OnBind steers the main frame first and then closes the dialog, while
 * cancel goes straight to closing.
 */
#include "market/financing/CAccBindDlg.h"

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
    m_message = NewStaticLabel(
        QStringLiteral("由于您尚未绑定收款账户，暂时不能进行融资操作，\n\n请先绑定支持银联代付的银行账户。"), this);
    m_message->setObjectName(QStringLiteral("1115"));
    m_message->setWordWrap(true);
    m_message->setMinimumWidth(320);
    // The message can be replaced by text from outside, so markup in it is shown literally instead
    // of being rendered.
    m_message->setTextFormat(Qt::PlainText);
    m_btnBind = new QPushButton(QStringLiteral("立即绑定"), this);
    StyleTextButton(m_btnBind);
    m_btnCancel = new QPushButton(QStringLiteral("取消"), this);
    StyleTextButton(m_btnCancel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnBind);
    buttons->addSpacing(24);
    buttons->addWidget(m_btnCancel);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(18);
    layout->addWidget(m_message);
    layout->addLayout(buttons);
    connect(m_btnBind, &QPushButton::clicked, this, &CAccBindDlg::OnBind);
    // Closing the prompt ends it with OK, as its close box does; nobody reads the result.
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::accept);
}

void CAccBindDlg::SetPromptTexts(const QString& message, const QString& caption, const QString& button)
{
    // The three texts are handled independently: a caption given with an empty message changes the
    // title and leaves the message alone.
    if (!message.isEmpty())
        m_message->setText(message);
    if (!caption.isEmpty())
        setWindowTitle(caption);
    if (!button.isEmpty()) {
        m_btnBind->setText(button);
        // The accessible name follows the visible text, so a screen reader announces the new
        // wording.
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
    // Without an application object or a main window of this type the navigation is skipped, and
    // the prompt still closes.
    if (auto* frame = app ? qobject_cast<CMainFrame*>(app->m_pMainWnd.data()) : nullptr) {
        frame->OnSwitchView(2885);
        frame->SelectBankCardTab(0);
        // Tabs count from 0, so index 4 needs at least five of them; with four, the bar keeps its
        // current group.
        if (CNavigationBar* bar = frame->NavigationBar(); bar && bar->Tabs()->count() > 4)
            bar->SetActiveTab(4);
    }
    accept();
}

#include "moc_CAccBindDlg.cpp"
