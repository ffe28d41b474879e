#pragma once
// "我要融资" (template 5000): the financing view's publish pane. The customer offers part
// or all of the selected claim to investors: the amount, the price and the discount that
// follows from them (or the price that follows from a discount), who sees the offer, a
// contact telephone and the deadline of the offer.
//
// Publishing is a chain: the form's checks, the transfer-intention agreement (13762
// OPERTYPE 2); its reply reaches the view, which calls SubmitPublish: the confirmation
// (CInvestEnsure, financing mode), the single-transfer limit, the certificate signature
// where the confirmation needs it, and the sale request 13755.
#include "market/financing/PublishPane.h"

#include <QDate>
#include <QPointer>
#include <cstdint>
#include <optional>

#include "MyTradeInfo.pb.h"

class CHyperLink2;
class CInvestEnsure;
class CSelectGroupDlg;
class CSpecialDirectionDlg;
class QAbstractSpinBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class CDistributeFinancingDlg : public PublishPane {
    Q_OBJECT
public:
    using SaleRequest = com::quorvel::tc::common::buff::SaleCrdMsg_Request;
    using Groups = com::quorvel::tc::common::buff::CustGroupMsg_Response;

    explicit CDistributeFinancingDlg(QWidget* parent = nullptr);
    ~CDistributeFinancingDlg() override;

    // The selected claim (empty texts and zeros blank the pane).
    void SetClaim(const QString& holdNumber, const QString& transferorAccountId, const QString& crdCode,
        const QString& dueDate, const QString& regDate, const QString& available, std::int64_t crdId, int restDay,
        double rate);
    void ShowClaim(const PublishClaim& claim) override;
    // 13763 (accepted): the push ranges the claim allows, the notice, the maximum discount.
    void SetTradeControl(const TradeControl& reply) override;
    // The agreement reply with OPERTYPE 2 arrived: confirmation, signature, 13755.
    void SubmitPublish();
    void ContinuePublish() override { SubmitPublish(); }
    void PlaceInView(int x, int y, int width, int height);

    // 立即转让: the checks, then the agreement request (OPERTYPE 2).
    void OnPublish();
    // 13762 {REQBEAN, OPERTYPE}; false when no claim is shown (message) or not sent.
    bool RequestAgreement(int operType);
    void OnShowClaimInfo();
    void OnChooseTargets();
    void OnAmountKillFocus();
    void OnPriceKillFocus();
    // Up (+1 step) adds 0.01 to the discount, down subtracts it.
    void OnDiscountSpin(int steps);
    void OnPushRangeChange();
    void RecomputeDiscount();
    void SetDefaultDeadline();

    QLineEdit* Field(int id) const; // 1043 1003 1002 1057 1004 1011 1005 1006 1012 1015 10070 1013 1014
    QAbstractSpinBox* DiscountSpin() const { return m_spin; } // 1016
    QComboBox* PushRange() const { return m_range; } // 1017
    QPushButton* TargetsButton() const { return m_btnTargets; } // 1060
    QDateEdit* Deadline() const { return m_deadline; } // 1058
    QCheckBox* AgreeBox() const { return m_agree; } // 1023
    QPushButton* PublishButton() const { return m_btnPublish; } // 1019
    QLabel* Notice() const { return m_notice; } // 1202
    CInvestEnsure* Confirmation() const { return m_ensure; }
    int TermKind() const { return m_termKind; }
    int PushKind() const { return m_pushKind; }
    // Today's date for the figures and checks (tests fix it).
    static void SetToday(std::function<QDate()> today);

protected:
    void OnAppMessage(AppEvent& e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QLineEdit* AddField(class QGridLayout* grid, int row, const QString& label, int id, bool star = false);
    void SetText(int id, const QString& text);
    QString Text(int id) const;
    double Number(int id) const;
    void SetDiscountText(const QString& text);
    void OnDiscountChange();
    std::optional<double> Interest() const;
    void Warn(const QString& text, const QString& title = QStringLiteral("提示"));
    void OnGroupsReply(const Groups& reply);

    std::int64_t m_crdId = 0;
    QString m_holdNumber, m_accountId, m_regDate;
    int m_restDay = 0;
    double m_rate = 0;
    int m_termKind = 1;
    int m_tradeState = -1; // unknown until the first trade-control reply
    double m_discountMax = 0;
    int m_pushKind = 0;
    SaleRequest m_chosen; // CUSTLIST and GROUPLIST chosen
    bool m_custChosen = false;
    bool m_groupChosen = false;
    bool m_recomputed = false;

    QComboBox* m_range = nullptr;
    QAbstractSpinBox* m_spin = nullptr;
    QPushButton* m_btnInfo = nullptr;
    QPushButton* m_btnTargets = nullptr;
    QDateEdit* m_deadline = nullptr;
    QCheckBox* m_agree = nullptr;
    CHyperLink2* m_link = nullptr;
    QPushButton* m_btnPublish = nullptr;
    QLabel* m_notice = nullptr;
    CSpecialDirectionDlg* m_custPicker = nullptr;
    CSelectGroupDlg* m_groupPicker = nullptr;
    CInvestEnsure* m_ensure = nullptr;
};
