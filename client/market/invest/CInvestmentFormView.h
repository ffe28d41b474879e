#pragma once
// 投资债权 (template 2881, the upper pane of split group 8): the claims other customers
// publish for sale, narrowed by price range, term, claim code and origin, seven to a
// page (13781), with the buy pane at the right. A click hands the offer to the buy
// pane; a double-click asks for the claim's base information (13752), which this view
// shows in the application's claim-information dialog with the seller's contact.
// Agreement and disclosure texts that reach it as the active view are shown in the
// HTML viewer. Messages 1228 and 1229 carry a buy reply to the buy-result dialog (no
// sender posts them today).
#include "ui/CPagedListView.h"

#include "MyTradeInfo.pb.h"

class CBuyInDlg;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class CInvestmentFormView : public CPagedListView {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::BuyOrderMsg_Response;
    using BuyReply = com::quorvel::tc::common::buff::BuyCrdMsg_Response;
    static constexpr int kPageSize = 7;

    explicit CInvestmentFormView(QWidget* parent = nullptr);

    // 2881 asks for the page last shown; 2884 belongs to the orders pane.
    void OnViewQuery(int commandId) override;
    // The current page; with `updateData` the claim code is read from its edit first.
    void QueryPage(int updateData);
    void QueryPage() override { QueryPage(1); }
    void FillList(const Reply& reply);
    void UpdatePager(long long total);

    // The list's row `row` was clicked / double-clicked.
    void OnClaimClick(int row);
    void OnClaimDoubleClick(int row);
    // 仅显示来自朋友圈和群的.
    void OnFriendsOnly();

    CBuyInDlg* BuyPane() const { return m_buyPane; }
    QComboBox* PriceCombo() const { return m_comboPrice; } // 7467
    QComboBox* TermCombo() const { return m_comboTerm; } // 1073
    QLineEdit* CodeEdit() const { return m_editCode; } // 1009
    QCheckBox* FriendsBox() const { return m_checkFriends; } // 1023
    QPushButton* QueryButton() const { return m_btnQuery; } // 1071
    bool DetailRequested() const { return m_bDetailRequested; }

    // The price-range texts of combo item `item` (INVESTMONEYFROM, INVESTMONEYTO).
    static std::pair<QString, QString> PriceRange(int item);

protected:
    void OnAppMessage(AppEvent& e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void InitFilterCombos();
    void OnReplyDetail(AppEvent& e);
    // 1228 with a buy reply: a refusal shows RESMSG; an accepted order comes back as 1229.
    void OnBuyReply(AppEvent& e);
    // 1229: the order in the buy-result dialog, modally.
    void OnBuyResult(AppEvent& e);

    CBuyInDlg* m_buyPane = nullptr;
    QComboBox* m_comboPrice = nullptr;
    QComboBox* m_comboTerm = nullptr;
    QLineEdit* m_editCode = nullptr;
    QCheckBox* m_checkFriends = nullptr;
    QPushButton* m_btnQuery = nullptr;
    QString m_strCode;
    int m_nIsFrom = 0;
    bool m_bFriendsToggle = false;
    bool m_bDetailRequested = false;
};
