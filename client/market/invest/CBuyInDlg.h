#pragma once
// "我要投资": the buy pane at the right of the investment view. It shows the offer the
// customer clicked, takes the amount to buy, computes the price (and for a claim
// without a due date the accrued interest) from the offer's discount, has the purchase
// confirmed (CInvestEnsure) and sends the buy order (13782). Its link asks for the
// transfer-intention agreement (13762), which the active view shows.
//
// It holds at most one offer: SetOrder replaces it and every buy that reaches the
// confirmation clears it, so a second buy needs a new selection.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "MyTradeInfo.pb.h"
#include "TradeBean.pb.h"

class CHyperLink2;
class CInvestEnsure;
class CMyGroupBox;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CBuyInDlg : public QWidget {
    Q_OBJECT
public:
    using Offer = com::quorvel::tc::common::buff::BuyOrderBean;
    using SysParam = com::quorvel::tc::common::buff::SysParamBean;
    using BuyRequest = com::quorvel::tc::common::buff::BuyCrdMsg_Request;

    explicit CBuyInDlg(QWidget* parent = nullptr);

    // Shows `offer` (row `index` of the view's list) with the list reply's partial-buy
    // flag and single-buy bounds.
    void SetOrder(const Offer& offer, const SysParam& params, int index, const QString& partBuy,
        const QString& singleMin, const QString& singleMax);
    // Moves and shows the pane; its group box takes the height less 12 pixels.
    void PlaceInView(int x, int y, int width, int height);

    // The amount was edited: bound by the available amount, price (and interest) again.
    void OnAmountKillFocus();
    // 立即受让.
    void OnBuy();
    // 《债权转让意向协议》: 13762 with OPERTYPE 1.
    bool RequestAgreement();
    // Forgets the offer and empties the offer's fields.
    void ClearForm();

    int SelectedIndex() const { return m_nIndex; }
    bool IsLongTerm() const { return m_nTermKind == 2; }
    const Offer& CurrentOffer() const { return m_offer; }
    // The buy request of the last OnBuy that reached the request (sent or not).
    const BuyRequest& LastRequest() const { return m_lastRequest; }

    QLineEdit* Field(int id) const;
    QCheckBox* AgreeBox() const { return m_checkAgree; }
    QPushButton* BuyButton() const { return m_btnBuy; }
    CHyperLink2* AgreementLink() const { return m_link; }

    // The confirmation dialog of the purchase while it is open, null otherwise.
    QPointer<CInvestEnsure> m_pInvestEnsure;

    // How the confirmation is run (default: its modal run). Tests answer it here.
    using ConfirmRunner = std::function<int(CInvestEnsure&)>;
    static void SetConfirmRunner(ConfirmRunner runner);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QLineEdit* AddRow(class QGridLayout* grid, int row, const QString& label, int id, bool star = false);
    void SetText(int id, const QString& text);
    QString Text(int id) const;
    // Writes the price (and interest) for the amount typed.
    void Recalculate(double amount);

    Offer m_offer;
    SysParam m_params;
    int m_nIndex = -1;
    double m_dDiscount = 0;
    int m_nTermKind = 1;
    QString m_strMaxAmount;
    QString m_strPartBuy, m_strSingleMin, m_strSingleMax;
    BuyRequest m_lastRequest;

    CMyGroupBox* m_group = nullptr;
    QCheckBox* m_checkAgree = nullptr;
    CHyperLink2* m_link = nullptr;
    QPushButton* m_btnBuy = nullptr;
};
