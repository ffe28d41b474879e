#pragma once
// "担保受让人托管账户资金变动明细" (template 7031): one settlement's figures and the changes
// of the escrow account, twelve a page (13559).
#include "ledger/expiry/CExpireSecSetDlgBase.h"

class CExpireSecSetChangeDlg : public CExpireSecSetDlgBase {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::ExpireSecSettleChangeMsg_Response;

    explicit CExpireSecSetChangeDlg(const QString& settleId, QWidget* parent = nullptr);
    void FillDetail(const Reply& reply);
};
