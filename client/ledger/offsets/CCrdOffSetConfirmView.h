#pragma once
// "抵销确认" (page 2844): the closed-loop offsets this customer takes part in, twelve to a
// page, by default only those still waiting for this customer's confirmation. A double
// click opens the confirmation window (CCrdOffSetConfirmDlg) for the row's offset. As the
// active view it takes the contract replies meant for that window: a contract to read
// (WM_APP_REPLY_TEXT), a refused contract (WM_APP_REPLY_ERROR_TEXT) and the contract of
// an answer (WM_APP_REPLY_TEXT2), which goes on to the window's SignAndSubmit.
#include <QPointer>

#include "ui/CPagedListView.h"

#include "MyRecvAndPay.pb.h"

class CCrdOffSetConfirmDlg;
class CHyperLink2;
class QCheckBox;
class QPushButton;

class CCrdOffSetConfirmView : public CPagedListView {
    Q_OBJECT
public:
    using ListReply = com::quorvel::tc::common::buff::MyOffSetConfirmMsg_Response;
    using Offset = com::quorvel::tc::common::buff::OffSetConfirmBean;

    explicit CCrdOffSetConfirmView(QWidget* parent = nullptr);
    ~CCrdOffSetConfirmView() override;

    // The frame's switch to the view: page 1.
    void OnViewQuery(int commandId) override;
    // 13515 {CUSTID, CONFIRMSTATE "0" while "仅显示待我确认的" is ticked else "1",
    // CURRENTPAGE, SHOWCOUNT 12}, busy.
    void QueryPage() override;
    // The list reply (13515): rows and pager.
    void FillList(const ListReply& reply);
    // The double click: runs the confirmation window for the selected row's offset.
    void OpenSelected();
    // "仅显示待我确认的" toggled: the new selection from page 1.
    void OnFilterToggled();

    // The confirmation window while it runs, else null.
    CCrdOffSetConfirmDlg* ConfirmDialog() const { return m_pConfirmDlg.data(); }
    // 0 while "仅显示待我确认的" is ticked, 1 while not.
    int AwaitingMeFlag() const { return m_nAwaitingMe; }

    QPushButton* RefreshButton() const { return m_btnRefresh; }
    QCheckBox* AwaitingMeCheck() const { return m_checkAwaitingMe; }
    CHyperLink2* IntroLink() const { return m_linkIntro; }

protected:
    void OnAppMessage(AppEvent& e) override;
    void OnListDoubleClicked() override;

private:
    int m_nAwaitingMe = 0;
    QPushButton* m_btnRefresh = nullptr; // 7466
    QCheckBox* m_checkAwaitingMe = nullptr; // 1388
    CHyperLink2* m_linkIntro = nullptr; // 13645
    QPointer<CCrdOffSetConfirmDlg> m_pConfirmDlg;
};
