#pragma once
// "债权转让": the outgoing point-to-point transfer of (part of) a held claim to another
// customer. The customer names the transferee (typed, or picked from the favourites
// with CDlgCustSel), enters the amount and the price, sees the service fee and chooses
// how to pay it, agrees to the contract and confirms with what the amount requires:
// nothing, the transfer password, the password and an SMS code, or the password and a
// certificate signature. The dialog then walks the server through the chain
//   [13819 SMS-code check] -> 13814 registration -> [13818 signed confirmation] -> 13805
// whose replies reach it through the dispatcher's cases (TransferReplies, and the
// core's 13818 case) while RunTransferDialog runs it.
//
// "确认转让" is disabled while a chain runs, until it stops: a refused reply at any
// step, a signing step that sends nothing, a failed send, or the final reply; a second
// press can therefore never register the transfer twice.

// A Qt header first (through CDlgCustSel.h): moc cannot read <compare>, which MarketRules.h
// brings in, before Qt's own headers.
#include "market/transfer/CDlgCustSel.h"

#include "market/MarketRules.h"
#include "market/TransferFee.h"

#include "MyHoldCredit.pb.h"
#include "MyTransferInfo.pb.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <cstdint>

class CHyperLink2;
class CXrNumericEdit;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class SmsCodeButton;

namespace com::quorvel::tc::common::buff {
class GetFeeInfoMsg_Response;
}

class CDlgTransferregEleConfirm : public QDialog {
    Q_OBJECT
public:
    using Claim = com::quorvel::tc::common::buff::MyHoldCreditTransfer_HoldCreditBean;
    using Request = com::quorvel::tc::common::buff::MyOutTransfer_Request;
    using Reply = com::quorvel::tc::common::buff::MyOutTransfer_Response;

    // The claim chosen in the view, and the transferee to show at start (the view's last
    // successful transfer; empty at first).
    CDlgTransferregEleConfirm(
        const Claim& claim, const QString& presetCustNo, const QString& presetCustName, QWidget* parent = nullptr);
    ~CDlgTransferregEleConfirm() override;

    // The start (OnInitDialog): colours, limits, then LoadClaim, which sends the first
    // fee query. exec() runs it when not yet done.
    void InitDialog();
    int exec() override;

    // ---- steps (public: the dispatcher's cases and the tests call them)
    void LoadClaim();
    // The level for the amount now typed, kept in m_strVerifyLevel and returned.
    QString ComputeVerifyLevel();
    void ApplyVerifyLayout(int level);
    // The amount edit lost the focus: the cap, then (for a changed amount) the level,
    // the layout, a cancelled SMS countdown and a new fee query.
    void OnAmountKillFocus();
    void OnPriceKillFocus();
    // "确认转让" pressed: ignored while a chain runs.
    void OnConfirmTransfer();
    // The checks and the first request of the chain (also after an accepted SMS code).
    // True when a request went out.
    bool RunConfirm();
    void OnSelectTransferee();
    void OnSaveFavourite();
    bool CheckSmsCode();
    void RequestSmsCode();
    void RequestContract();
    // Level "3": signs the registration reply's MYHTML and sends 13818.
    void SignTransfer(const Reply& reply);
    // Sends the prepared request as 13805.
    void SubmitTransfer();
    void ShowContract();
    // The chain stopped without closing the dialog: "确认转让" usable again.
    void OnChainStopped();
    // The verdict of the SMS-code check (13819).
    void OnSmsCheckVerdict(bool accepted);

    // ---- fee and figures
    bool QueryFeeInfo();
    void SetFeeInfo(const com::quorvel::tc::common::buff::GetFeeInfoMsg_Response& reply);
    // A refused fee query (13821): invalid fee, both payment settings emptied.
    void OnFeeRefused();
    void UpdatePaymentMethod();
    void OnPayOnline();
    void OnPayByClaim();
    void UpdatePriceFigures();
    void OnBackCompute();
    void OnValueCalculator();
    // The interest fields of a claim without a due date.
    void OnTransferableChange();
    void OnAmountChange();

    // ---- state (names as the dialog has always had them)
    Claim m_claim;
    Request m_request;
    QPointer<CDlgCustSel> m_pCustSelDlg;
    QString m_strPresetCustNo;
    QString m_strPresetCustName;
    QString m_strVerifyLevel = QStringLiteral("0");
    int m_bSmsChecked = 0;
    int m_nSmsCountdown = 0;
    QString m_strContractHtml;
    QString m_strLastAmount = QStringLiteral("0.00");
    QString m_strLastPrice = QStringLiteral("0.00");
    QString m_strTransferable;
    QString m_strRateDays;
    QString m_strRemainingDays;
    TransferFee m_fee;

    bool ChainRunning() const { return m_bChainRunning; }
    // Fee replies taken so far (accepted or refused).
    int FeeReplies() const { return m_nFeeReplies; }
    // The transferee as the final reply keeps it (trimmed 1058 and 1059).
    QString TransfereeNo() const;
    QString TransfereeName() const;

    // ---- controls (by their template ids)
    QLineEdit* OrgEdit() const { return m_editOrg; } // 1331
    QLineEdit* CrdCodeEdit() const { return m_editCrdCode; } // 1056
    QLineEdit* BizTypeEdit() const { return m_editBizType; } // 1057
    QLineEdit* DueDateEdit() const { return m_editDueDate; } // 1063
    QLineEdit* RegDateEdit() const { return m_editRegDate; } // 1065
    QLineEdit* ContractEdit() const { return m_editContract; } // 1064
    QLineEdit* CreditorEdit() const { return m_editCreditor; } // 1332
    QLineEdit* DebtorEdit() const { return m_editDebtor; } // 1333
    CXrNumericEdit* TransferableEdit() const { return m_editTransferable; } // 1066
    QLineEdit* RateEdit() const { return m_editRate; } // 1069
    QLineEdit* AccruedInterestEdit() const { return m_editAccrued; } // 1070
    QLineEdit* TransferInterestEdit() const { return m_editTransferInterest; } // 1071
    CXrNumericEdit* AmountEdit() const { return m_editAmount; } // 1067
    CXrNumericEdit* PriceEdit() const { return m_editPrice; } // 1068
    QPushButton* BackComputeButton() const { return m_btnBackCompute; } // 1641
    QCheckBox* OffsetCheck() const { return m_checkOffset; } // 1550
    QLineEdit* ReferencePriceEdit() const { return m_editReference; } // 1336
    QLineEdit* DiscountEdit() const { return m_editDiscount; } // 1620
    QLineEdit* YieldEdit() const { return m_editYield; } // 1621
    QToolButton* CalculatorButton() const { return m_btnCalculator; } // 1619
    CXrNumericEdit* FeeEdit() const { return m_editFee; } // 11598
    QRadioButton* PayOnlineRadio() const { return m_radioOnline; } // 1634
    QRadioButton* PayByClaimRadio() const { return m_radioClaim; } // 1635
    QLineEdit* CustNoEdit() const { return m_editCustNo; } // 1058
    QLineEdit* CustNameEdit() const { return m_editCustName; } // 1059
    QPushButton* SelectButton() const { return m_btnSelect; } // 1407
    QPushButton* SaveFavouriteButton() const { return m_btnSaveFavourite; } // 1026
    QPlainTextEdit* MessageEdit() const { return m_editMessage; } // 1077
    QLineEdit* PasswordEdit() const { return m_editPassword; } // 1334
    QLineEdit* SmsEdit() const { return m_editSms; } // 1335
    SmsCodeButton* SmsLink() const { return m_btnSms; } // 15899
    QRadioButton* SmsModeRadio() const { return m_radioSmsMode; } // 1399
    QRadioButton* CfcaModeRadio() const { return m_radioCfcaMode; } // 1400
    QCheckBox* ConsentCheck() const { return m_checkConsent; } // 1347
    QPushButton* ConfirmButton() const { return m_btnConfirm; } // 1060
    QPushButton* CancelButton() const { return m_btnCancel; } // 1325
    QWidget* PasswordRow() const { return m_rowPassword; }
    QWidget* ModeRow() const { return m_rowMode; }
    QWidget* SmsRow() const { return m_rowSms; }
    QWidget* ConsentRow() const { return m_rowConsent; }
    CHyperLink2* ContractLink() const { return m_linkContract; } // 1363
    CHyperLink2* OffsetLink() const { return m_linkOffset; } // 1557
    CHyperLink2* ForgotPasswordLink() const { return m_linkForgot; } // 15898
    CHyperLink2* FeeRulesLink() const { return m_linkFeeRules; } // 1636
    CHyperLink2* HelpLink() const { return m_linkHelp; } // 15900

    // Addresses of the links: the transfer-password reset page on the secure account
    // site, the fee and transfer help pages on the platform's web site; empty when the
    // site is not configured (then the link opens nothing).
    static QString TradePasswordResetUrl();
    static QString FeeHelpUrl();
    static QString TransferHelpUrl();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // The transfer request of the confirmation (13814) or of the contract (13807).
    Request BuildRequest(bool forContract) const;
    bool SendTransfer(const Request& request, std::uint32_t code);
    void SetChainRunning(bool running);
    void ShowFee(const TransferFee::Shown& shown);
    // Box titled "提示" (exclamation) owned by the dialog; then the focus to `focus`.
    void Warn(const QString& text, QWidget* focus = nullptr);
    QString Amount() const;
    QString Price() const;
    bool IsSelf(const QString& custNo) const;
    bool DueDateIsLongTerm() const;

    bool m_bInitDone = false;
    bool m_bChainRunning = false;
    bool m_bFeeQueried = false;
    int m_nFeeReplies = 0;
    QString m_strSmsCheckedAmount; // the amount the accepted SMS code was checked for
    QObject* m_smsAsker = nullptr; // receives the 13819 verdicts

    QLineEdit* m_editOrg = nullptr;
    QLineEdit* m_editCrdCode = nullptr;
    QLineEdit* m_editBizType = nullptr;
    QLineEdit* m_editDueDate = nullptr;
    QLineEdit* m_editRegDate = nullptr;
    QLineEdit* m_editContract = nullptr;
    QLineEdit* m_editCreditor = nullptr;
    QLineEdit* m_editDebtor = nullptr;
    CXrNumericEdit* m_editTransferable = nullptr;
    QLineEdit* m_editRate = nullptr;
    QLineEdit* m_editAccrued = nullptr;
    QLineEdit* m_editTransferInterest = nullptr;
    CXrNumericEdit* m_editAmount = nullptr;
    CXrNumericEdit* m_editPrice = nullptr;
    QPushButton* m_btnBackCompute = nullptr;
    QCheckBox* m_checkOffset = nullptr;
    QLineEdit* m_editReference = nullptr;
    QLineEdit* m_editDiscount = nullptr;
    QLineEdit* m_editYield = nullptr;
    QToolButton* m_btnCalculator = nullptr;
    CXrNumericEdit* m_editFee = nullptr;
    QRadioButton* m_radioOnline = nullptr;
    QRadioButton* m_radioClaim = nullptr;
    QLineEdit* m_editCustNo = nullptr;
    QLineEdit* m_editCustName = nullptr;
    QPushButton* m_btnSelect = nullptr;
    QPushButton* m_btnSaveFavourite = nullptr;
    QPlainTextEdit* m_editMessage = nullptr;
    QLineEdit* m_editPassword = nullptr;
    QLineEdit* m_editSms = nullptr;
    SmsCodeButton* m_btnSms = nullptr;
    QRadioButton* m_radioSmsMode = nullptr;
    QRadioButton* m_radioCfcaMode = nullptr;
    QCheckBox* m_checkConsent = nullptr;
    QPushButton* m_btnConfirm = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QWidget* m_rowPassword = nullptr;
    QWidget* m_rowMode = nullptr;
    QWidget* m_rowSms = nullptr;
    QWidget* m_rowConsent = nullptr;
    CHyperLink2* m_linkContract = nullptr;
    CHyperLink2* m_linkOffset = nullptr;
    CHyperLink2* m_linkForgot = nullptr;
    CHyperLink2* m_linkFeeRules = nullptr;
    CHyperLink2* m_linkHelp = nullptr;
};
