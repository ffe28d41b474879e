#pragma once
// "债权详情" of a held claim (template 7023): creditor and debtor, claim code, amount,
// registration and due dates, basis and managing organisation, read-only. The
// application keeps one (m_dlgCrdCustStockInfo); the message filter runs it with each
// held-claim reply (13541, 13542).
#include "ledger/confirm/CClaimReplyDlg.h"
#include "ledger/confirm/DetailFields.h"

class QLineEdit;
class QPushButton;

class CCrdCustStockInfoDlg : public CClaimReplyDlg {
    Q_OBJECT
public:
    explicit CCrdCustStockInfoDlg(QWidget* parent = nullptr);

    // The field of a template id (1395, 1504, 1505, 1334, 1043, 1078-1082); null otherwise.
    QLineEdit* Field(int id) const;
    QPushButton* CloseButton() const { return m_btnClose; }

protected:
    void FillDetail() override;

private:
    QLineEdit* m_crdCode = nullptr; // 1043
    QLineEdit* m_amount = nullptr; // 1078
    QLineEdit* m_regDate = nullptr; // 1079
    QLineEdit* m_dueDate = nullptr; // 1080
    QLineEdit* m_summary = nullptr; // 1081
    QLineEdit* m_orgName = nullptr; // 1082
    QPushButton* m_btnClose = nullptr; // 1083
};
