#pragma once
// "可投资的债权": the sell orders published by the selected friend, the friends of the
// selected friend group, the selected group member or the members of the selected group,
// twelve to a page (13018). The page index survives selections: another friend is asked
// for the same page, and a reply with fewer pages moves back to its last page.
#include <string>

#include "MySellOrder.pb.h"
#include "ui/CPagedListView.h"

class CMyPublishInfoDlg : public CPagedListView {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::MySellOrderBuf_Response;
    static constexpr int kPageSize = 12;

    explicit CMyPublishInfoDlg(QWidget* parent = nullptr);

    // Keeps whose orders to show (kind 2 the friends side, 3 the groups side) and asks
    // for the current page.
    void SetSourceAndQuery(const std::string& first, const std::string& second, int kind);
    void QueryPage() override;
    void FillList(const Reply& reply);
    // Deletes the rows (the pager keeps its state).
    void ClearList();

    int SourceKind() const { return m_nKind; }

private:
    std::string m_first;
    std::string m_second;
    int m_nKind = 0;
};
