#pragma once
// "债权确认" (page 2841): the payables debtors declared naming this customer as creditor;
// the confirmation window opens on the creditor's side, where agreeing also states the
// purposes. The list request names the customer as CREDITORCUSTID; a double click sends
// the row's id as it is. The hidden first column cannot be widened.
#include "ledger/confirm/CConfirmViewBase.h"

class CReceivableConfirmView : public CConfirmViewBase {
    Q_OBJECT
public:
    explicit CReceivableConfirmView(QWidget* parent = nullptr);

protected:
    void SetPartyField(ListRequest& req, const std::string& custId) const override;
    QString RecordIdOfRow(int row) const override;
};
