#pragma once
// "订单详情": one transfer order in read-only fields, opened by a double-click in an order
// list. The list creates it, hands it to OrderInfoOwner with the detail request, and
// the view that receives the reply writes the order record (SetOrder) and runs it.
// Its link asks for the claim's disclosure text (13735); a claim detail (1436) that
// reaches it opens the claim information without the seller's contact (mode 1).
#include "market/ClaimRecord.h"
#include "market/invest/CMarketDetailDlg.h"

#include "TradeBean.pb.h"

class CDlgDealRecord;

class COrderInfoDlg : public CMarketDetailDlg {
    Q_OBJECT
public:
    using Order = com::quorvel::tc::common::buff::PayOrderBean;

    explicit COrderInfoDlg(QWidget* parent = nullptr);
    ~COrderInfoDlg() override;

    ClaimRecord m_claim; // filled by the opener; read by the agreement request
    Order m_order; // written by the view before the run

    // Copies the order and shows its fields as received.
    void SetOrder(const Order& order);
    void ShowOrder();
    // Sends {CRDID, CRDCODE, CUSTID, CRDNUMBER as "%.2f"} as 13735 (busy).
    bool OnShowDisclosure();
    // The agreement of the claim record (13762, each field only when set).
    bool OnShowAgreement();
    // The deal-record list that belongs to this dialog.
    CDlgDealRecord* DealRecords();

    // The field ids in the order they are laid out.
    static const int kFieldIds[14];

protected:
    bool event(QEvent* e) override;

private:
    CDlgDealRecord* m_dealRecords = nullptr;
};
