#pragma once
// The receivable declaration records (page 2839, "抵销 |  债权登记 "): the customer's
// declarations as creditor, added, edited, deleted, revoked and re-declared through the
// claim registration form (CrdRecordAdd). The frame's switch queries its first page;
// Enter anywhere in the view does the same.
#include "ledger/declarations/CDeclarationListView.h"

class ViewCrdRecord : public CDeclarationListView {
    Q_OBJECT
public:
    explicit ViewCrdRecord(QWidget* parent = nullptr);

protected:
    CDeclarationFormBase* CreateForm() override;
    void keyPressEvent(QKeyEvent* e) override;
};
