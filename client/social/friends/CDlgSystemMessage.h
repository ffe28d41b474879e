#pragma once
// "消息管理", the system-messages dialog: the friend invitations, the system messages and
// the summary of new conversation messages on three tabs, with their three unread
// counters. The application keeps one (CclaimdeskApp::m_dlgSystemMessage); the dispatcher
// reaches its pages only while it is shown.
#include <QDialog>

class CDlgCustSendMessage;
class CDlgGroupMessage;
class CDlgInviteMessage;
class CTabSheet;
class QLabel;

class CDlgSystemMessage : public QDialog {
    Q_OBJECT
public:
    explicit CDlgSystemMessage(QWidget* parent = nullptr);

    CDlgInviteMessage* InvitePage() const { return m_invite; }
    CDlgGroupMessage* GroupPage() const { return m_group; }
    CDlgCustSendMessage* SendPage() const { return m_send; }
    CTabSheet* Tabs() const { return m_tabs; }
    // 0 invitations (1023), 1 system messages (1024), 2 conversations (1028).
    QLabel* Counter(int i) const { return m_counters[i]; }

    // The counters from the application's kept counts: red when not 0.
    Q_INVOKABLE void UpdateUnreadCounters();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void QueryPage(int index);

    CTabSheet* m_tabs;
    CDlgInviteMessage* m_invite;
    CDlgGroupMessage* m_group;
    CDlgCustSendMessage* m_send;
    QLabel* m_counters[3];
    bool m_bInitialised = false;
};

// Creates the application's system-messages dialog on first use and shows it. Nothing in
// the client calls it; the message centre's "系统消息" tab serves the same need.
CDlgSystemMessage* ShowSystemMessageDialog();
// The application's system-messages dialog while it is shown, else null.
CDlgSystemMessage* ShownSystemMessageDialog();
