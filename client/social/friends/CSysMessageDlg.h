#pragma once
// The message centre's "系统消息" tab: three buttons stacked at the left (friend
// verification, group system and business messages, labelled with their unread counts)
// and the page of the button last pressed at the right. Pressing a button marks as many
// entries unread as the server counted for that kind and asks for the page.
#include <QWidget>

class CFriendVerifyDlg;
class CGroupVerifyDlg;
class CTradeMsgDlg;
class QPushButton;

class CSysMessageDlg : public QWidget {
    Q_OBJECT
public:
    static constexpr int kButtonWidth = 110, kButtonHeight = 36;

    explicit CSysMessageDlg(QWidget* parent = nullptr);

    CFriendVerifyDlg* FriendVerifyPage() const { return m_friend; }
    CGroupVerifyDlg* GroupVerifyPage() const { return m_group; }
    CTradeMsgDlg* TradePage() const { return m_trade; }
    // 0 friend verification, 1 group system, 2 business.
    QPushButton* KindButton(int kind) const { return m_buttons[kind]; }
    int CurrentPage() const { return m_current; } // 1, 2 or 3

    // The labels and unread counts the centre keeps from its last count reply.
    void SetLabels(const QString& friendVerify, const QString& groupSystem, const QString& business);
    void SetCounts(int friendVerify, int groupSystem, int business);
    int Count(int kind) const { return m_counts[kind]; }

    void OnFriendVerifyButton();
    void OnGroupVerifyButton();
    void OnBusinessButton();
    // The centre is shown again: friend verification current, every page empty.
    void ResetView();
    void LayoutPages();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void OpenPage(int page);

    CFriendVerifyDlg* m_friend;
    CGroupVerifyDlg* m_group;
    CTradeMsgDlg* m_trade;
    int m_current = 1;
    QPushButton* m_buttons[3];
    int m_counts[3] = { 0, 0, 0 };
};
