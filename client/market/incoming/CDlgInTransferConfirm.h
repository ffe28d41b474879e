#pragma once
// "债权转让": one point-to-point transfer of the incoming-transfers list, in two modes.
// Mode "2" (the transferee): read the claim, its price and figures, agree to the
// contract and accept ("同意受让", 13810) - with the transfer password unless the amount
// is within the password-free receiving limit - or refuse ("不同意受让", 13813).
// Mode "1" (the transferor): read the same and withdraw the transfer ("取消债权转让",
// 13812). Both modes show the transfer contract (13809).
//
// The list view runs the dialog and hands it its replies: SetContractHtml + the posted
// WM_APP_REPLY_TEXT shows the contract, WM_APP_REPLY_OK ends the dialog after a
// successful reply. A refused reply leaves it open for another attempt.
#include "Bean.pb.h"
#include "MyTransferInfo.pb.h"

#include <QDialog>
#include <QString>

class AppEvent;
class CHyperLink2;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class CDlgInTransferConfirm : public QDialog {
    Q_OBJECT
public:
    using Transfer = com::quorvel::tc::common::buff::HoldTransferSignBean;

    // `mode` "1": withdraw (transferor); "2": accept or refuse (transferee).
    CDlgInTransferConfirm(const Transfer& transfer, const QString& mode, QWidget* parent = nullptr);

    const QString& Mode() const { return m_strMode; }
    // True when the password row is shown (mode "2" above the password-free limit).
    bool NeedsPassword() const;

    // 同意受让: the checks, then 13810.
    void OnAccept();
    // 不同意受让: asks, then 13813 STATE "2".
    void OnReject();
    // 取消债权转让: asks, then 13812 STATE "4" ("0") or "5".
    void OnCancelTransfer();
    // The contract links: 13809.
    void RequestContract();
    // The contract text of the 13809 reply (shown on WM_APP_REPLY_TEXT).
    void SetContractHtml(const QString& html) { m_strContractHtml = html; }
    const QString& ContractHtml() const { return m_strContractHtml; }
    // 价值计算器: the application's value calculator with this claim.
    void OnValueCalculator();

    // Fields, for tests and accessibility.
    QLineEdit* Field(const QString& label) const;
    QLineEdit* PasswordEdit() const { return m_editPassword; }
    QCheckBox* ConsentCheck() const { return m_checkConsent; }
    QCheckBox* OffsetCheck() const { return m_checkOffset; }
    QLabel* DeadlineLabel() const { return m_labelDeadline; }
    QPushButton* AcceptButton() const { return m_btnAccept; }
    QPushButton* RejectButton() const { return m_btnReject; }
    QPushButton* CancelTransferButton() const { return m_btnCancelTransfer; }
    CHyperLink2* ContractLink() const { return m_linkContract; }
    CHyperLink2* ContractLinkMode1() const { return m_linkContract1; }
    QWidget* PasswordRow() const { return m_rowPassword; }

protected:
    bool event(QEvent* e) override;

private:
    void Build();
    void LoadTransfer();
    void UpdatePriceFigures();
    void ShowContract();
    // A refusal or a withdrawal: the twelve fields and the state.
    QString AmountText() const;

    Transfer m_transfer;
    QString m_strMode;
    QString m_strContractHtml;
    QString m_strRemainingDays; // PCREMAININGDAYS
    QString m_strRateDays; // DAYSWITHRATE

    QWidget* m_fieldsArea = nullptr;
    QLineEdit* m_editOrg = nullptr; // 1610
    QLineEdit* m_editCode = nullptr; // 1611
    QLineEdit* m_editBizType = nullptr; // 1612
    QLineEdit* m_editDueDate = nullptr; // 1613
    QLineEdit* m_editRegDate = nullptr; // 1619
    QLineEdit* m_editContract = nullptr; // 1335
    QLineEdit* m_editCreditor = nullptr; // 1336
    QLineEdit* m_editDebtor = nullptr; // 1614
    QLineEdit* m_editAmount = nullptr; // 1615
    QLineEdit* m_editRate = nullptr; // 1620
    QLineEdit* m_editInterest = nullptr; // 1621
    QLineEdit* m_editPrice = nullptr; // 1616
    QLineEdit* m_editDiscount = nullptr; // 1626
    QLineEdit* m_editReference = nullptr; // 1625
    QLineEdit* m_editYield = nullptr; // 1627
    QToolButton* m_btnCalculator = nullptr; // 1624
    QCheckBox* m_checkOffset = nullptr; // 1550
    CHyperLink2* m_linkOffset = nullptr; // 1557
    QLineEdit* m_editOutNo = nullptr; // 1340
    QLineEdit* m_editOutName = nullptr; // 1341
    QLineEdit* m_editInNo = nullptr; // 1342
    QLineEdit* m_editInName = nullptr; // 1343
    QPlainTextEdit* m_editMessage = nullptr; // 1077
    QLineEdit* m_editCreated = nullptr; // 1344
    QLabel* m_labelDeadline = nullptr; // 1608
    QWidget* m_rowPassword = nullptr; // 1607, 1359, 1345, 15898
    QLineEdit* m_editPassword = nullptr; // 1345
    QWidget* m_rowConsent = nullptr; // 1347, 1609, 1363
    QCheckBox* m_checkConsent = nullptr; // 1347
    CHyperLink2* m_linkContract = nullptr; // 1363
    QPushButton* m_btnAccept = nullptr; // 1617
    QPushButton* m_btnReject = nullptr; // 1606
    CHyperLink2* m_linkContract1 = nullptr; // 1364
    QPushButton* m_btnCancelTransfer = nullptr; // 1618
    CHyperLink2* m_linkHelp = nullptr; // 15899
};
