#pragma once
// The add-friend window "添加好友": a tab sheet with the search page "搜索添加". It also
// holds the manual add-friend form, which it does not show as a page.
#include <QDialog>

class CDlgAddGoodFriends;
class CSearchDlg;
class CTabSheet;

class CAddFdTab : public QDialog {
    Q_OBJECT
public:
    explicit CAddFdTab(QWidget* parent = nullptr);

    CSearchDlg* SearchPage() const { return m_search; }
    CDlgAddGoodFriends* AddPage() const { return m_addPage; }
    CTabSheet* Tabs() const { return m_tabs; }
    // Shows the manual form as a second page "手动添加" (the window itself has one page).
    void AddManualPage();
    // True while the manual form is shown as a page of this window.
    bool HasManualPage() const { return m_manualShown; }

private:
    CTabSheet* m_tabs = nullptr;
    CSearchDlg* m_search = nullptr;
    CDlgAddGoodFriends* m_addPage = nullptr;
    bool m_manualShown = false;
};
