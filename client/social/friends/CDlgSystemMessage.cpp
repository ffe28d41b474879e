/*
 * Puts three message pages on a tab sheet under a row of unread counters, and manages the one
 * instance kept by the application object. The first show queries all three pages; after that a
 * tab change queries just the page it names. The counters take no part in these queries:
 * UpdateUnreadCounters reads the counts the application keeps as strings, and has to be called for
 * a new count to appear. Pages and counters share one index order: 0 invitations, 1 system
 * messages, 2 conversations.
 */
#include "social/friends/CDlgSystemMessage.h"

#include "app/CclaimdeskApp.h"
#include "social/friends/CDlgCustSendMessage.h"
#include "social/friends/CDlgGroupMessage.h"
#include "social/friends/CDlgInviteMessage.h"
#include "social/friends/MessageCentreQueries.h"
#include "social/friends/SocialCommon.h"
#include "ui/CTabSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CDlgSystemMessage::CDlgSystemMessage(QWidget* parent)
    : QDialog(parent)
    , m_tabs(new CTabSheet(this))
    , m_invite(new CDlgInviteMessage)
    , m_group(new CDlgGroupMessage)
    , m_send(new CDlgCustSendMessage)
{
    setObjectName(QStringLiteral("CDlgSystemMessage"));
    setWindowTitle(QStringLiteral("消息管理"));
    social::StyleDialog(this);
    m_tabs->setObjectName(QStringLiteral("tab1020"));
    // The cases in QueryPage follow the order of these three calls, so a page moved here has to
    // move there too.
    m_tabs->AddPage(m_invite, 503, QStringLiteral("验证消息"));
    m_tabs->AddPage(m_group, 504, QStringLiteral("系统消息"));
    m_tabs->AddPage(m_send, 9205, QStringLiteral("会话消息"));
    m_tabs->Show();
    m_tabs->SetCurSel(0);
    // Connected after the first SetCurSel, so choosing tab 0 during construction cannot start a
    // query.
    connect(m_tabs, &CTabSheet::pageChanged, this, &CDlgSystemMessage::QueryPage);

    auto* counters = new QHBoxLayout;
    const int labelIds[3] = { 1025, 1026, 1027 };
    const int counterIds[3] = { 1023, 1024, 1028 };
    const QString captions[3]
        = { QStringLiteral("验证消息："), QStringLiteral("系统消息："), QStringLiteral("会话消息：") };
    // The three arrays run in parallel: i = 2 pairs the caption static1027 with the counter
    // static1028.
    for (int i = 0; i < 3; ++i) {
        auto* label = social::PlainLabel(this, captions[i]);
        label->setObjectName(QStringLiteral("static%1").arg(labelIds[i]));
        m_counters[i] = social::PlainLabel(this, QStringLiteral("0"));
        m_counters[i]->setObjectName(QStringLiteral("static%1").arg(counterIds[i]));
        m_counters[i]->setMinimumWidth(40);
        counters->addWidget(label);
        counters->addWidget(m_counters[i]);
        counters->addSpacing(20);
    }
    counters->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(counters);
    layout->addWidget(m_tabs, 1);
    resize(760, 420);
}

void CDlgSystemMessage::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Later shows stop here, so hiding the dialog and showing it again sends no query from this
    // method.
    if (m_bInitialised)
        return;
    // Each page asks for its first page once the dialog's window exists.
    m_bInitialised = true;
    for (int i = 0; i < 3; ++i)
        QueryPage(i);
}

void CDlgSystemMessage::QueryPage(int index)
{
    switch (index) {
    case 0:
        m_invite->QueryInvitations();
        break;
    case 1:
        m_group->QueryMessages();
        break;
    case 2:
        m_send->QueryMessages();
        break;
    default:
        break;
    }
}

void CDlgSystemMessage::UpdateUnreadCounters()
{
    CclaimdeskApp* app = theAppPtr();
    if (!app)
        return;
    const QString* kept[3] = { &app->m_strInviteCount, &app->m_strGroupInviteCount, &app->m_strCustMessageCount };
    for (int i = 0; i < 3; ++i) {
        // A count that is negative or not a number shows as 0.
        const int count = social::UnreadCount(kept[i]->toStdString());
        QLabel* counter = m_counters[i];
        counter->setText(QString::number(count));
        // The colour is set for both cases, so a label that was red returns to the normal text
        // colour once its count is 0.
        QPalette pal = counter->palette();
        pal.setColor(QPalette::WindowText,
            count != 0 ? QColor(255, 0, 0) : QColor(social::kTextR, social::kTextG, social::kTextB));
        counter->setPalette(pal);
        counter->update();
    }
}

CDlgSystemMessage* ShowSystemMessageDialog()
{
    CclaimdeskApp* app = theAppPtr();
    if (!app)
        return nullptr;
    // The cast gives null when nothing is kept and also when the kept object is of another class;
    // either way a new dialog takes its place.
    auto* dlg = qobject_cast<CDlgSystemMessage*>(app->m_dlgSystemMessage.data());
    if (!dlg) {
        dlg = new CDlgSystemMessage;
        app->m_dlgSystemMessage = dlg;
    }
    dlg->show();
    dlg->raise();
    return dlg;
}

CDlgSystemMessage* ShownSystemMessageDialog()
{
    CclaimdeskApp* app = theAppPtr();
    auto* dlg = app ? qobject_cast<CDlgSystemMessage*>(app->m_dlgSystemMessage.data()) : nullptr;
    // A dialog that exists but is hidden counts as not shown, so callers have to test for null.
    return dlg && dlg->isVisible() ? dlg : nullptr;
}

#include "moc_CDlgSystemMessage.cpp"
