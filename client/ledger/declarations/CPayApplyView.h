#pragma once
// The payable declarations (page 2840, "抵销 |  债务登记 "): the customer's declarations
// as debtor, added, edited, deleted, revoked and re-declared through the debt
// registration form (CCrdToPayDlg). The frame's switch queries the page it showed last.
#include "ledger/declarations/CDeclarationListView.h"

class CPayApplyView : public CDeclarationListView {
    Q_OBJECT
public:
    explicit CPayApplyView(QWidget* parent = nullptr);
    void OnViewQuery(int commandId) override;

protected:
    CDeclarationFormBase* CreateForm() override;
};
