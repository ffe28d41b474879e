#pragma once
// "收益计算器": the four yield calculators of the market on the tabs of one dialog, all
// primed with one claim (受让收益率计算, 出让收益率计算, 持有期间收益率计算, 到期收益率计算).
// The financing view runs it for the selected claim.
#include <QDialog>

#include "TradeBean.pb.h"

class CProfitPageBase;
class CTabSheet;

class CMyProfitTab : public QDialog {
    Q_OBJECT
public:
    using Claim = com::quorvel::tc::common::buff::CanSaleCrdBean;

    explicit CMyProfitTab(QWidget* parent = nullptr);

    // Every page gets a copy of the claim, in page order; the dialog keeps one too.
    void SetClaim(const Claim& claim);
    const Claim& GetClaim() const { return m_claim; }

    CTabSheet* Tabs() const { return m_tabs; }
    CProfitPageBase* Page(int index) const;

    // Runs the dialog for `claim` over `owner` (the financing view's calculator).
    static void Run(QWidget* owner, const Claim& claim);

protected:
    void showEvent(QShowEvent* e) override;

private:
    CTabSheet* m_tabs = nullptr; // 1028
    CProfitPageBase* m_pages[4] = {};
    Claim m_claim;
};
