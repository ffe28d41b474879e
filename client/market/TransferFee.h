#pragma once
// The service fee of an outgoing point-to-point transfer: what a fee reply (13821)
// fixes, how the fee is paid (through online banking, "1", or taken from the claim,
// "2"), and the largest amount that may then be transferred. The transfer dialog keeps
// one and shows what each step returns. No widgets.
//
// Amounts compare as exact decimals; "the whole amount" compares to the cent, so
// "10000" and "10000.00" are the same amount.
#include <QString>
#include <optional>

class TransferFee {
public:
    // The fields of one FeeInfoBean the fee rules read (texts as sent).
    struct Bean {
        QString settleType; // STTLTYPE: "1" online banking only, "2" from the claim only, "3" the customer chooses
        QString fee; // FEE: paid through online banking
        QString crdFee; // CRDFEE: taken from the claim
        QString maxCrdFee; // MAXCRDFEE: taken from the claim when the whole amount is transferred
        QString maxTransferAmount; // MAXTRANSFERAMOUNT
        QString crdFeeNoInterest; // CRDFEENOINTEREST
        QString maxCrdFeeNoInterest; // MAXCRDFEENOINTEREST
    };

    // The two payment radios ("网银支付", "债权抵付").
    struct Radios {
        bool onlineEnabled = false;
        bool onlineChecked = false;
        bool claimEnabled = false;
        bool claimChecked = false;
    };

    // What the dialog shows after a step; a field left unset keeps what it shows.
    struct Shown {
        std::optional<QString> feeText; // 服务费
        std::optional<QString> transferable; // 可转让数额
        std::optional<QString> amount; // 转让数额
        std::optional<Radios> radios;
        bool badMethod = false; // "请选择正确的支付方式！" is to be shown (before the rest)
    };

    // ---- the fee state (named as the dialog names it)
    int m_bFeeInfoOk = 1; // 0 after a refused fee query
    QString m_strPayMethod; // "1", "2", or "-1" when there is no fee to pay
    QString m_strSettleType; // STTLTYPE sent with the transfer
    QString m_strFee; // the fee to pay, sent as FEE
    QString m_strOnlineFee;
    QString m_strCrdFee;
    QString m_strCrdFeeNoInterest; // sent as CRDFEENOINTEREST
    QString m_strMaxTransferAmount;
    QString m_strMaxCrdFee;
    QString m_strFeeForWhole; // online fee noted while the amount was the whole transferable amount

    // Every text emptied (a claim is loaded); the validity is kept.
    void Clear();
    // A refused fee query: invalid until a later reply, settlement type and fee emptied.
    void Refuse();

    // One bean of an accepted fee reply. `amount` is the transfer amount's text,
    // `transferable` the claim's whole transferable amount, `shownTransferable` what the
    // transferable field shows now (it may show the capped amount).
    Shown Apply(const Bean& bean, const QString& amount, const QString& transferable, const QString& shownTransferable);

    // The payment method in m_strPayMethod put into effect (a radio was clicked, or a
    // "fee from the claim" reply came).
    Shown UpdatePaymentMethod(const QString& amount, const QString& transferable);

    // True when a fee is to be paid out of the claim, so that the amount plus the fee
    // must fit in the transferable amount.
    bool FeeTakenFromClaim() const;
    // True when amount + the claim fee (without interest) exceeds the transferable amount.
    bool ClaimFeeDoesNotFit(const QString& amount, const QString& transferable) const;

    // Same number to the cent ("10000" and "10000.00").
    static bool SameAmount(const QString& a, const QString& b);
};
