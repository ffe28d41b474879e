#pragma once
// "常用客户选择" (dialog 5012): the customer's frequent customers with check boxes; 确定
// returns the checked ones whose number and name are both filled, in row order.
#include "market/financing/CCheckListPicker.h"

#include "MyTradeInfo.pb.h"

class CSelRegularCustomDlg : public CCheckListPicker {
    Q_OBJECT
public:
    using Customers = com::quorvel::tc::common::buff::DirectionCustMsg_Response;

    explicit CSelRegularCustomDlg(QWidget* parent = nullptr);

    Customers m_offered; // set by the caller before the run (RSPLIST)
    Customers m_result; // RSPLIST of the checked customers after 确定

protected:
    void FillRows() override;
    void TakeResult() override;
};
