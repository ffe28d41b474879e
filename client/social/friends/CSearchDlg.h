#pragma once
// The search page "搜索添加" of the add-friend window: finds customers by mobile number,
// customer number or customer name (13005) and invites the chosen one (CSelGroupDlg).
#include <QPointer>
#include <QWidget>

#include "MyGoodFriend.pb.h"
#include "social/friends/CSelGroupDlg.h"

class CMyListCtrl;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CSearchDlg : public QWidget {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::SearchCustMsg_Response;

    explicit CSearchDlg(QWidget* parent = nullptr);
    ~CSearchDlg() override;

    // 1 mobile number, 2 customer number, 3 customer name.
    void SetSearchKind(int kind);
    int SearchKind() const { return m_nKind; }
    void OnSearch();
    void FillResults(const Reply& reply);
    void OnAddFriend();

    QLineEdit* SearchEdit() const { return m_edit; }
    QLabel* KindLabel() const { return m_kindLabel; }
    CMyListCtrl* Results() const { return m_list; }
    QPushButton* SearchButton() const { return m_btnSearch; }
    QPushButton* AddButton() const { return m_btnAdd; }
    QRadioButton* KindButton(int kind) const;
    const Reply& Kept() const { return m_reply; }
    CSelGroupDlg* InvitationForm() const { return m_pSelGroup; }

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ApplyColumnWidths(bool resized);

    int m_nKind = 1;
    bool m_bSized = false;
    QRadioButton* m_radio[3] = {};
    QLabel* m_kindLabel = nullptr;
    QLineEdit* m_edit = nullptr;
    QPushButton* m_btnSearch = nullptr;
    QPushButton* m_btnAdd = nullptr;
    CMyListCtrl* m_list = nullptr;
    QPointer<CSelGroupDlg> m_pSelGroup;
    Reply m_reply;
};
