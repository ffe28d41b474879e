#pragma once
// "常用客户" (template 2860): the customer's favourite customers twelve to a page, with
// adding, editing the remark, deleting and refreshing. The replies (13026 list, 13027
// delete, 13028 save) reach it as posted messages, so their boxes never run inside a
// dispatcher case.
#include "ui/CPagedListView.h"

#include "MyCustFavorit.pb.h"

class CFCustAddDlg;
class QPushButton;

class CFavoriteCustView : public CPagedListView {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::MyCustFavoritBuf_Response;

    explicit CFavoriteCustView(QWidget* parent = nullptr);

    // The navigation bar: the page last shown.
    void OnViewQuery(int commandId) override;
    // 13026 {SHOWCOUNT 12, CURRENTPAGE, OWNERCUSTID} for the current page.
    void QueryFavorites();
    void QueryPage() override { QueryFavorites(); }
    // 13026: the server's refusal, or the rows and the pager. When a reply without rows
    // pulls the page back (the last row of the last page was deleted), the page it was
    // pulled back to is asked for once.
    void FillList(const Reply& reply);
    // 13027: the list again, or the refusal (over the add dialog while it is open).
    void OnDeleteResult(const Reply& reply);
    // 13028: the add dialog closed and the list again, or the refusal over the dialog.
    void OnSaveResult(const Reply& reply);

    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnRefresh();
    void OnListSelChanged();

    CFCustAddDlg* AddDialog() const { return m_dlg; }
    QPushButton* AddButton() const { return m_btnAdd; }
    QPushButton* EditButton() const { return m_btnEdit; }
    QPushButton* DeleteButton() const { return m_btnDelete; }
    QPushButton* RefreshButton() const { return m_btnRefresh; }

protected:
    void OnAppMessage(AppEvent& e) override;
    void OnListDoubleClicked() override;

private:
    void RunEdit();

    CFCustAddDlg* m_dlg = nullptr;
    QPushButton* m_btnAdd = nullptr; // 1003
    QPushButton* m_btnEdit = nullptr; // 1006
    QPushButton* m_btnDelete = nullptr; // 1004
    QPushButton* m_btnRefresh = nullptr; // 1010
    bool m_pulledBack = false; // the last query asked for a page the pager pulled back to
};
