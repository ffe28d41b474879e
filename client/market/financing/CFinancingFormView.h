#pragma once
// "债权融资" (template 2880, upper pane of split group 7): the held claims that can be
// sold, filtered by claim code and term, with the publish pane on the right. Selecting a
// claim shows it in the pane and asks its trade control (13763); a double click asks the
// claim's details (13752). At its first showing the view asks the fee-description
// address (13734) and the sale-fee information (13759), without the busy indicator.
//
// Messages (posted or sent by the dispatcher and the pane):
//   1228 WM_APP_PAYEE_ACCOUNT_STATE  a publish refused for the receiving account (12, 13):
//        the account-binding prompt, run through the message filter's one-at-a-time
//        modal queue, never inside a dispatcher case;
//   1427 WM_APP_REPLY_TEXT   the text in the HTML viewer ("债权详情" when wParam is 1);
//   1436 WM_APP_REPLY_DETAIL the claim details: they complete an order-details dialog
//        the orders pane below opened, else they show in the claim-information dialog,
//        mode 1 (through the runner set with SetClaimDetailRunner);
//   1454, 1466 the order and its deal records for that order-details dialog;
//   1465 WM_APP_REPLY_TEXT2  the contract is ready: the pane goes on publishing.
#include "app/CViewBase.h"
#include "market/ClaimRecord.h"

#include <functional>

#include "MyTradeInfo.pb.h"

class AppEvent;
class CFinanceFeeDlg;
class CMyListCtrl;
class PublishPane;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CFinancingFormView : public CViewBase {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::CanSaleCrdMsg_Response;
    using Detail = com::quorvel::tc::common::buff::CanSaleCrdDetailMsg_Response;
    using PublishReply = com::quorvel::tc::common::buff::SaleCrdMsg_Response;
    using Claim = com::quorvel::tc::common::buff::CanSaleCrdBean;
    // Runs the yield calculator (CMyProfitTab) for a claim, modally.
    using YieldCalculatorRunner = std::function<void(QWidget* owner, const Claim& claim)>;
    // Shows the claim-information dialog for a detail reply (mode 1: without the seller's
    // contact) with the record of the selected claim, modally.
    using ClaimDetailRunner
        = std::function<void(QWidget* owner, const Detail& detail, const ClaimRecord& claim, int mode)>;

    explicit CFinancingFormView(QWidget* parent = nullptr);
    ~CFinancingFormView() override;

    // The frame's command 2880: the first time the initial requests, then QueryClaims.
    void OnViewQuery(int commandId) override;
    // 13734 {PARAMCODE "QuorvelPayBusinessRule"}, no busy indicator.
    void RequestFeeDescription();
    // 13759 {CUSTID, PAYTYPE "2" for a person, "1" for a company}, no busy indicator.
    void RequestFeeInfo();
    // 13751 {SHOWCOUNT 10000, CURRENTPAGE 1, CUSTID, RESTDAY, CRDCODE when typed}.
    void QueryClaims();
    // QueryClaims, then the pane is cleared.
    Q_INVOKABLE void Refresh();
    // 13751: the rows (the pane keeps what it shows; nothing is selected).
    void FillList(const Reply& reply);
    // 13755 with 12 or 13: the binding prompt (queued, see above).
    void OnPayeeAccountState(const PublishReply& reply);

    void OnClaimSelected();
    void OnClaimDoubleClick();
    // The hidden "业务规则": the fee description, modally.
    void OnBusinessRules();
    // The hidden "收益计算器": the yield calculator for the selected row's claim.
    void OnYieldCalculator();

    PublishPane* Pane() const { return m_pane; }
    CFinanceFeeDlg* FeeDialog() const { return m_feeDlg; }
    CMyListCtrl* List() const { return m_list; }
    QLineEdit* CodeEdit() const { return m_code; }
    QComboBox* TermCombo() const { return m_term; }
    QPushButton* QueryButton() const { return m_btnQuery; }
    const Reply& KeptReply() const { return m_reply; }
    const ClaimRecord& SelectedClaim() const { return m_claim; }

    QPushButton* YieldCalculatorButton() const { return m_btnCalc; }

    static void SetClaimDetailRunner(ClaimDetailRunner runner);
    static void SetYieldCalculatorRunner(YieldCalculatorRunner runner);
    // The prompt's texts for a refusal code: {caption, button}; empty for other codes.
    static QStringList PayeePromptTexts(int rescode);

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void InitialUpdate();
    void ApplyColumnWidths();

    QLineEdit* m_code = nullptr; // 1043
    QComboBox* m_term = nullptr; // 1044
    QPushButton* m_btnQuery = nullptr; // 1004
    CMyListCtrl* m_list = nullptr; // 1025
    QPushButton* m_btnCalc = nullptr; // 1005, hidden
    QPushButton* m_btnRules = nullptr; // 1008, hidden
    QLabel* m_link = nullptr; // 1151, hidden
    PublishPane* m_pane = nullptr;
    CFinanceFeeDlg* m_feeDlg = nullptr;
    Reply m_reply;
    ClaimRecord m_claim;
    bool m_initialDone = false;
};
