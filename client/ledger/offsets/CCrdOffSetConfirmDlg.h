#pragma once
// "闭环抵销确认" (template 207): one closed-loop offset with the claims and debts it
// cancels and the state of this customer's own confirmation, answered once: agree after
// reading the contract, or disagree with a reason.
//
// The run: the window asks for the offset's details (13516) when it first shows;
// FillDetail shows them and the state. 确定 checks the answer and asks for the contract
// of the answer (13534, OPERTYPE 2); the owning view hands the reply to SignAndSubmit,
// which asks "您确定不参与…" for a refusal, or runs the transfer-password dialog
// (layout 10) and, above the session's threshold, signs the contract's bytes with the
// customer's certificate for an agreement, then sends the answer (13517). The server's
// verdict on the password goes straight to the password dialog. OnSignResult shows the
// outcome and closes the window on success.
#include <QDate>
#include <QDialog>
#include <functional>

#include "MyRecvAndPay.pb.h"
#include "MyTradeInfo.pb.h"

class CHyperLink2;
class CMyListCtrl;
class CTradePwdDlg;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class CCrdOffSetConfirmDlg : public QDialog {
    Q_OBJECT
public:
    using Offset = com::quorvel::tc::common::buff::OffSetConfirmBean;
    using DetailReply = com::quorvel::tc::common::buff::MyOffSetConfirmDetailMsg_Response;
    using ContractReply = com::quorvel::tc::common::buff::CreditContractMsg_Response;
    using SignReply = com::quorvel::tc::common::buff::OffSetSignConfirmSignMsg_Response;

    CCrdOffSetConfirmDlg(const Offset& offset, QWidget* parent = nullptr);
    ~CCrdOffSetConfirmDlg() override;

    // 13516 {OFFSETREGID, ID} of the offset, busy (sent when the window first shows).
    void RequestDetail();
    // The detail reply (13516): nothing without detail records; the header with one;
    // the list and the confirmation state with two or more.
    void FillDetail(const DetailReply& reply);
    // 确定: checks the answer, then asks for the contract of the answer (13534, OPERTYPE 2).
    void OnConfirm();
    // The contract of the answer arrived: confirm with the password (and a signature
    // over MYHTML above the threshold) or the refusal question, then send 13517.
    void SignAndSubmit(const ContractReply& reply);
    // The answer's result (13517): the server's refusal, or the success text and close.
    void OnSignResult(const SignReply& reply);
    // "点击查看抵销合同": 13534 with OPERTYPE 1 (the view shows the text).
    void OnContractLink();
    void OnAgree();
    void OnDisagree();
    // Double click on detail row `row`: 13540 for a claim record (SOURCEFLAG 0), else 13541.
    void OnDetailDoubleClicked(int row);

    const Offset& CurrentOffset() const { return m_offset; }
    // "同意" or "不同意" once 确定 was accepted.
    QString Choice() const { return m_strChoice; }
    bool PasswordChecked() const { return m_bPasswordChecked; }
    CTradePwdDlg& PasswordDialog() const { return *m_pwdDlg; }

    QLineEdit* Field(int id) const;
    QPlainTextEdit* SummaryEdit() const { return m_summary; }
    CMyListCtrl* DetailList() const { return m_list; }
    CHyperLink2* ContractLink() const { return m_linkContract; }
    QLabel* HintLabel() const { return m_hint; } // 1038
    QLabel* ResultLabel() const { return m_result; } // 1056
    QLabel* ReasonLabel() const { return m_reasonLabel; } // 1040
    QRadioButton* AgreeRadio() const { return m_radioAgree; }
    QRadioButton* DisagreeRadio() const { return m_radioDisagree; }
    QCheckBox* ReadCheck() const { return m_checkRead; }
    QPlainTextEdit* ReasonEdit() const { return m_reason; }
    QPushButton* OkButton() const { return m_btnOk; }

    // Today's date for the deadline (tests set their own; null restores the clock).
    static void SetClock(std::function<QDate()> clock);

    static constexpr int kReasonLimit = 50;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void BuildHeader();
    void BuildList();
    void BuildAnswer();
    void BuildNotes();
    void HideAnswerControls();
    void ApplyState();
    void RequestContract(int operType);
    void SendAnswer(const com::quorvel::tc::common::buff::OffSetSignConfirmSignMsg_Request& req);

    Offset m_offset;
    DetailReply m_detail;
    bool m_bRequested = false;
    QString m_strChoice;
    bool m_bPasswordChecked = false;
    CTradePwdDlg* m_pwdDlg = nullptr;

    QLineEdit* m_offsetNo = nullptr; // 1009
    QLineEdit* m_contractNo = nullptr; // 1027
    QLineEdit* m_amount = nullptr; // 1332
    QLineEdit* m_deadline = nullptr; // 1333
    QLineEdit* m_state = nullptr; // 1336
    QPlainTextEdit* m_summary = nullptr; // 1012
    CHyperLink2* m_linkContract = nullptr; // 1363
    CMyListCtrl* m_list = nullptr; // 1023
    QLabel* m_hint = nullptr; // 1038
    QRadioButton* m_radioAgree = nullptr; // 1024
    QRadioButton* m_radioDisagree = nullptr; // 1025
    QCheckBox* m_checkRead = nullptr; // 1034
    QLabel* m_reasonLabel = nullptr; // 1040
    QLabel* m_reasonMark = nullptr; // 1078
    QPlainTextEdit* m_reason = nullptr; // 1001
    QPushButton* m_btnOk = nullptr; // 1028
    QLabel* m_result = nullptr; // 1056
};
