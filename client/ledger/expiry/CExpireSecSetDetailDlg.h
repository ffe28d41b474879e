#pragma once
// "担保受让人托管账户资金明细" (template 7030): one settlement's figures and the claims it
// covers, twelve a page (13558).
#include "ledger/expiry/CExpireSecSetDlgBase.h"

class CExpireSecSetDetailDlg : public CExpireSecSetDlgBase {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::ExpireSecSettleDatileMsg_Response;

    explicit CExpireSecSetDetailDlg(const QString& settleId, QWidget* parent = nullptr);
    void FillDetail(const Reply& reply);
};
