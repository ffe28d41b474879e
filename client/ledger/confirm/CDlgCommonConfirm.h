#pragma once
// The declaration confirmation window (template 11008): the counterparty of a declared
// receivable or payable checks it and agrees or refuses with a reason. Side 0 (debtor,
// "债务确认") agrees or refuses; side 1 (creditor, "债权确认") also states, when agreeing,
// the purposes of the claim: credit-enhanced circulation and/or offsetting debts, each
// with an amount (0 means to be negotiated) and a remark.
//
// The owning view opens it empty while the record is asked for (13519) and hands it the
// record (FillRecord). 确定 stays disabled until a pending record has arrived. 确定 asks
// whether the offset service is open (13530); when it is, the view calls Submit, which
// checks the input, asks the question and sends the decision (13520). A record already
// processed is shown read-only with its result.
#include <QDialog>

#include "ledger/confirm/ConfirmRules.h"
#include "ledger/confirm/DetailFields.h"

class CMyGroupBox;
class CXrNumericEdit;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

class CDlgCommonConfirm : public QDialog {
    Q_OBJECT
public:
    using Record = qvpb::RecvAndPayBean;

    explicit CDlgCommonConfirm(int side, QWidget* parent = nullptr);

    int Side() const { return m_nSide; }
    int Decision() const { return m_nDecision; }
    bool HasRecord() const { return m_bHasRecord; }
    const Record& RecordShown() const { return m_record; }

    // Shows the record and its state (pending, agreed, refused).
    void FillRecord(const Record& record);
    // Checks the input, asks the question and on Yes sends 13520. False when nothing
    // was sent.
    bool Submit();
    // The customer's choice as the window holds it.
    ConfirmChoice Choice() const;

    // 确定: asks whether the offset service is open (the reply continues with Submit).
    void OnOK();
    // 下载: the record's attachment.
    void OnDownload();
    void OnAgree();
    void OnReject();

    // Controls by template id, for the owning view and tests.
    QWidget* Control(int id) const;
    QPushButton* OkButton() const { return m_btnOk; }
    QPushButton* CancelButton() const { return m_btnCancel; }
    QPushButton* DownloadButton() const { return m_btnDownload; }
    QRadioButton* AgreeRadio() const { return m_radioAgree; }
    QRadioButton* RejectRadio() const { return m_radioReject; }
    QCheckBox* TransferCheck() const { return m_checkTransfer; }
    QCheckBox* OffsetCheck() const { return m_checkOffset; }
    CXrNumericEdit* TransferAmount() const { return m_transferAmount; }
    CXrNumericEdit* OffsetAmount() const { return m_offsetAmount; }
    QPlainTextEdit* TransferRemark() const { return m_transferRemark; }
    QPlainTextEdit* OffsetRemark() const { return m_offsetRemark; }
    QPlainTextEdit* ReasonEdit() const { return m_reason; }
    QLabel* NoticeLabel() const { return m_notice; }
    QLabel* ResultLabel() const { return m_result; }
    QLabel* HeadingLabel() const { return m_heading; }

    static constexpr int kRemarkLimit = 150;

private:
    void BuildParties(QWidget* parent);
    void BuildClaim(QWidget* parent);
    void BuildDecision(QWidget* parent);
    QWidget* BuildPurposes(QWidget* parent);
    QWidget* BuildReason(QWidget* parent);
    void SetPurposeInputs(bool transferEditable, bool offsetEditable);
    void OnPurposeToggled(CXrNumericEdit* amount, QPlainTextEdit* remark, bool checked);
    void ShowProcessed(const QString& result);

    int m_nSide;
    int m_nDecision = kDecisionAgree;
    Record m_record;
    bool m_bHasRecord = false;

    PartyFields m_parties; // 1395, 1504, 1505, 1334
    CXrNumericEdit* m_amount = nullptr; // 1337
    QLineEdit* m_dueDate = nullptr; // 1338
    QLineEdit* m_basisType = nullptr; // 1339
    BasisRows m_basis; // labels 1514-1516, fields 1020, 1335, 1336
    QPlainTextEdit* m_summary = nullptr; // 1468
    QLabel* m_descriptionLabel = nullptr; // 1117
    QPlainTextEdit* m_description = nullptr; // 1465
    QLineEdit* m_crdCode = nullptr; // 1058
    QLineEdit* m_attachName = nullptr; // 1340
    QPushButton* m_btnDownload = nullptr; // 1331
    CMyGroupBox* m_groupConfirm = nullptr; // 1050
    QLabel* m_notice = nullptr; // 10554
    QRadioButton* m_radioAgree = nullptr; // 1165
    QRadioButton* m_radioReject = nullptr; // 1076
    QLabel* m_result = nullptr; // 1056
    QLabel* m_heading = nullptr; // 1046
    QStackedWidget* m_lower = nullptr; // purposes / reason / nothing
    QWidget* m_purposes = nullptr;
    QWidget* m_reasonPage = nullptr;
    QWidget* m_emptyPage = nullptr;
    QCheckBox* m_checkTransfer = nullptr; // 1509
    CXrNumericEdit* m_transferAmount = nullptr; // 1341
    QPlainTextEdit* m_transferRemark = nullptr; // 1467
    QCheckBox* m_checkOffset = nullptr; // 1510
    CXrNumericEdit* m_offsetAmount = nullptr; // 1342
    QPlainTextEdit* m_offsetRemark = nullptr; // 1469
    QLabel* m_reasonMarker = nullptr; // 1057
    QPlainTextEdit* m_reason = nullptr; // 1470
    QPushButton* m_btnOk = nullptr; // 1
    QPushButton* m_btnCancel = nullptr; // 2
};
