#pragma once
// "群选择" (dialog 5010): the customer's groups with check boxes, those of the pane's
// current request checked at opening; 确定 returns the checked groups in row order (a
// group of the request that is no longer offered is dropped).
#include "market/financing/CCheckListPicker.h"

#include "MyTradeInfo.pb.h"

class CSelectGroupDlg : public CCheckListPicker {
    Q_OBJECT
public:
    using Groups = com::quorvel::tc::common::buff::CustGroupMsg_Response;
    using Request = com::quorvel::tc::common::buff::SaleCrdMsg_Request;

    explicit CSelectGroupDlg(QWidget* parent = nullptr);

    Groups m_groups; // the offered groups (reply 13754), set by the caller
    Request m_reqInitial; // the pane's current request; its GROUPLIST is checked
    Request m_reqResult; // GROUPLIST of the checked groups after 确定

protected:
    void FillRows() override;
    void TakeResult() override;
};
