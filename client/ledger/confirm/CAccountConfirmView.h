#pragma once
// "债务确认" (page 2842): the receivables creditors declared naming this customer as
// debtor; the confirmation window opens on the debtor's side. The list request names the
// customer as DEBTORCUSTID; a double click asks for the record of the kept list reply
// whose id is the row's.
#include "ledger/confirm/CConfirmViewBase.h"

class CAccountConfirmView : public CConfirmViewBase {
    Q_OBJECT
public:
    explicit CAccountConfirmView(QWidget* parent = nullptr);

protected:
    void SetPartyField(ListRequest& req, const std::string& custId) const override;
    QString RecordIdOfRow(int row) const override;
};
