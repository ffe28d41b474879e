#pragma once
// "资金查询" (template 3510, command 2886): the four balances of the customer's custody
// account as the server reports them (资金余额, 冻结金额, 可用金额, 可提现金额), a refresh,
// and the customer's account page on the platform's web site.
#include "app/CViewBase.h"

#include "MyTradeInfo.pb.h"

class AppEvent;
class QLabel;
class QPushButton;

// 13784 {CUSTID = the session CUSTID text} with the busy indicator.
void QueryMyMoney();

class CMyMoneyView : public CViewBase {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::MyMoneyMsg_Response;

    explicit CMyMoneyView(QWidget* parent = nullptr);

    void OnViewQuery(int commandId) override;
    // The four values through FormatDecimal with 2 decimals ("--" for an empty one).
    void FillBalances(const Reply& reply);
    // The reply as the dispatcher hands it over: the custody-upgrade notice when ISNOCP
    // is 1, then the values. Runs from a posted message (the notice is a modal box).
    void OnMoneyReply(const Reply& reply);

    void OnRefresh();
    // Opens the session's MYACCOUNTURL in the browser (http and https only).
    void OnOpenAccountPage();

    QLabel* Value(int index) const { return m_values[index]; }
    QPushButton* RefreshButton() const { return m_btnRefresh; }
    QPushButton* AccountPageButton() const { return m_btnAccount; }

    static inline const QString kUpgradeNotice = QStringLiteral("第三方资金存管系统正在紧锣密鼓升级中，敬请期待！");

protected:
    bool event(QEvent* e) override;

private:
    QLabel* m_values[4] = {}; // 1043, 1049, 1050, 1051
    QPushButton* m_btnRefresh = nullptr; // 1044
    QPushButton* m_btnAccount = nullptr; // 1045
};
