/*
 * Turns a fee reply into the fee to pay, the settlement type and the changes the dialog has to
 * show. Apply takes in a reply and stores its figures; UpdatePaymentMethod later switches between
 * online payment and payment from the claim using those stored figures, so it depends on an
 * earlier Apply. Both return only the fields to change. The two const checks at the end read the
 * resulting state before a transfer.
 */
#include "market/TransferFee.h"

#include "market/MarketRules.h"

namespace {

// Claim fees up to this size count as nothing in Apply, and it is the slack in ClaimFeeDoesNotFit.
const Decimal kTiny = *Decimal::Parse("0.00001");

Decimal Amount(const QString& text)
{
    return MarketRules::ReadAmount(text.trimmed());
}

// Free of charge: nothing to pay, both radios off, the whole amount transferable.
TransferFee::Shown Free(TransferFee& fee, const QString& transferable, const QString& settleType,
    const QString& feeToPay, const QString& feeText)
{
    // "-1" is neither payment method. With a fee of zero FeeTakenFromClaim is false, even where
    // the settlement type is "2".
    fee.m_strPayMethod = QStringLiteral("-1");
    fee.m_strSettleType = settleType;
    fee.m_strFee = feeToPay;
    TransferFee::Shown shown;
    // A set value with four false flags, which turns the radios off; an unset one would leave them
    // as they are.
    shown.radios = TransferFee::Radios {};
    shown.transferable = transferable;
    shown.feeText = feeText;
    return shown;
}

} // namespace

bool TransferFee::SameAmount(const QString& a, const QString& b)
{
    return Amount(a).Rounded(2) == Amount(b).Rounded(2);
}

void TransferFee::Clear()
{
    // With the method emptied, the next reply of type "3" starts on online payment.
    m_strPayMethod.clear();
    m_strSettleType.clear();
    m_strFee.clear();
    m_strOnlineFee.clear();
    m_strCrdFee.clear();
    m_strCrdFeeNoInterest.clear();
    m_strMaxTransferAmount.clear();
    m_strMaxCrdFee.clear();
    m_strFeeForWhole.clear();
}

void TransferFee::Refuse()
{
    // No method of this class sets it back to 1. The emptied fee and type also make
    // FeeTakenFromClaim false.
    m_bFeeInfoOk = 0;
    m_strSettleType.clear();
    m_strFee.clear();
}

TransferFee::Shown TransferFee::Apply(
    const Bean& bean, const QString& amount, const QString& transferable, const QString& shownTransferable)
{
    const Decimal fee = Amount(bean.fee);
    const Decimal crdFee = Amount(bean.crdFee);
    const Decimal maxCrdFee = Amount(bean.maxCrdFee);
    const QString& type = bean.settleType;
    const QString one = QStringLiteral("1"), two = QStringLiteral("2"), three = QStringLiteral("3");

    // The free cases return before any figure of the reply is stored. One negligible claim fee is
    // enough here: a crdFee of "0.00" shows "0.00" while the fee to pay becomes "0".
    if ((crdFee <= kTiny || maxCrdFee <= kTiny) && type == two)
        return Free(*this, transferable, two, QStringLiteral("0"), bean.crdFee);
    if (fee.Sign() <= 0 && type == one)
        return Free(*this, transferable, one, QStringLiteral("0"), bean.fee);
    if ((fee.Sign() <= 0 || crdFee.Sign() <= 0 || maxCrdFee.Sign() <= 0) && type == three)
        return Free(*this, transferable, one, QStringLiteral("0.00"), QStringLiteral("0.00"));

    // Stored before the branches because UpdatePaymentMethod reads them, both below and on a later
    // click.
    m_strMaxTransferAmount = bean.maxTransferAmount;
    m_strMaxCrdFee = bean.maxCrdFee;
    m_strOnlineFee = bean.fee;
    if (SameAmount(amount, transferable))
        m_strFeeForWhole = bean.fee;

    // The claim-fee fields: the whole amount pays the maximum claim fee.
    auto takeClaimFee = [&] {
        // Compared with the shown, possibly capped figure: with 9950 shown of a claim of 10000, an
        // amount of 9950 counts as whole and takes the maximum fee.
        const bool whole = SameAmount(amount, shownTransferable);
        m_strCrdFee = whole ? bean.maxCrdFee : bean.crdFee;
        m_strCrdFeeNoInterest = whole ? bean.maxCrdFeeNoInterest : bean.crdFeeNoInterest;
        m_strFee = m_strCrdFee;
    };

    Shown shown;
    if (type == one) {
        m_strPayMethod = one;
        m_strSettleType = one;
        m_strFee = bean.fee;
        shown.feeText = bean.fee;
        shown.radios = Radios { true, true, false, false };
    } else if (type == two) {
        m_strPayMethod = two;
        m_strSettleType = two;
        // Must precede UpdatePaymentMethod, which copies m_strCrdFee into the fee to pay. The
        // radios come after it because its result replaces `shown`.
        takeClaimFee();
        shown = UpdatePaymentMethod(amount, transferable);
        shown.radios = Radios { false, false, true, true };
    } else if (type == three && m_strPayMethod == two) {
        // The customer had already chosen the claim, so a new reply keeps that choice; amount and
        // transferable stay as shown.
        m_strSettleType = two;
        takeClaimFee();
        shown.feeText = m_strFee;
        shown.radios = Radios { true, false, true, true };
    } else if (type == three) {
        m_strPayMethod = one;
        m_strSettleType = one;
        m_strFee = bean.fee;
        // Kept although online payment is selected, so that a later switch to the claim has its
        // fees.
        m_strCrdFee = bean.crdFee;
        m_strCrdFeeNoInterest = bean.crdFeeNoInterest;
        shown.feeText = bean.fee;
        shown.radios = Radios { true, true, true, false };
    }
    return shown;
}

TransferFee::Shown TransferFee::UpdatePaymentMethod(const QString& amount, const QString& transferable)
{
    Shown shown;
    if (m_strPayMethod != QLatin1String("1") && m_strPayMethod != QLatin1String("2")) {
        shown.badMethod = true;
        m_strPayMethod = QStringLiteral("-1");
    }
    if (m_strPayMethod == QLatin1String("2")) {
        shown.transferable = m_strMaxTransferAmount;
        // With a maximum of 9950, an amount of 10000 is cut to 9950 and the maximum claim fee
        // applies.
        if (Amount(m_strMaxTransferAmount) < Amount(amount)) {
            shown.amount = m_strMaxTransferAmount;
            m_strCrdFee = m_strMaxCrdFee;
        }
        m_strSettleType = QStringLiteral("2");
        m_strFee = m_strCrdFee;
    } else {
        shown.transferable = transferable;
        // Undoes that cut: an amount equal to the maximum of 9950 goes back to the full 10000,
        // with the online fee noted for the whole amount.
        if (SameAmount(amount, m_strMaxTransferAmount)) {
            shown.amount = transferable;
            m_strOnlineFee = m_strFeeForWhole;
        }
        m_strSettleType = QStringLiteral("1");
        m_strFee = m_strOnlineFee;
    }
    shown.feeText = m_strFee;
    return shown;
}

bool TransferFee::FeeTakenFromClaim() const
{
    return Amount(m_strFee).Sign() > 0 && m_strSettleType == QLatin1String("2");
}

bool TransferFee::ClaimFeeDoesNotFit(const QString& amount, const QString& transferable) const
{
    // 9950 + 50 against 10000 leaves 0 and fits; a fee of 50.01 leaves 0.01 and does not.
    return Amount(amount) + Amount(m_strCrdFeeNoInterest) - Amount(transferable) > kTiny;
}
