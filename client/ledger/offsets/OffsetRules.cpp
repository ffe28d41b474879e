/*
 * Turns an offset's wire fields into plain decisions: what the confirmation window shows, whether
 * agreeing needs a signature, which request carries the answer and which document names may be
 * asked for. The functions keep no state and open no window, so the caller passes in everything
 * they need, today's date included. Amounts go through Decimal, and a contract state that matches
 * no rule gives the default result instead of an error.
 */
#include "ledger/offsets/OffsetRules.h"

#include "app/AppHelpers.h"
#include "app/AppPaths.h"
#include "app/Decimal.h"

namespace {

long long LeadingInt(const std::string& text)
{
    return Decimal::Leading(text).ToInt64();
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of whitespace alone ends here, because substr would throw if it were given npos as its
    // start. Cutting single bytes cannot split a GBK character, whose second byte is 0x40 or
    // above.
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

OffsetAnswerState Answered(const QString& result)
{
    OffsetAnswerState s;
    s.kind = OffsetAnswerState::Kind::Answered;
    s.heading = true;
    s.result = true;
    s.resultText = result;
    return s;
}

} // namespace

OffsetAnswerState OffsetAnswerStateOf(const qvpb::OffSetConfirmBean& offset, const std::string& today)
{
    const long long state = LeadingInt(offset.contractstate());
    if (state == 1) {
        const std::string& pass = offset.ispass();
        if (pass == "0") {
            OffsetAnswerState s;
            // Comparing as text follows the calendar only because year, month and day come in that
            // order with fixed widths. An empty deadline sorts below any date, so it counts as
            // expired.
            if (today > offset.signexpiretime()) {
                s.kind = OffsetAnswerState::Kind::Answered;
                s.hint = true;
                s.result = true;
                s.resultText = kOffsetExpired;
            } else {
                s.kind = OffsetAnswerState::Kind::Answerable;
            }
            return s;
        }
        if (pass == "1")
            return Answered(kOffsetAgreed);
        if (pass == "2") {
            OffsetAnswerState s = Answered(kOffsetRefused);
            s.reason = true;
            return s;
        }
        return {};
    }
    if (state == 2)
        return Answered(kOffsetAgreed);
    if (state == 3) {
        const std::string& type = offset.closetype();
        const std::string& reason = offset.closereason();
        // These codes are compared as exact text, unlike the state, which is read as a number.
        // Type 1 needs reason 1 or 2 to get the timeout text; type 2 gets it with any reason.
        if ((type == "1" && (reason == "1" || reason == "2")) || type == "2")
            return Answered(kOffsetClosedTimeout);
        if (type == "1" && reason == "3")
            return Answered(kOffsetClosedOther);
        // A closing the client does not know: closed, with no result text.
        return Answered(QString());
    }
    return {};
}

QString AccruedInterestText(const std::string& offsetAmount, const std::string& rowAmount)
{
    const Decimal interest = Decimal::Leading(offsetAmount) - Decimal::Leading(rowAmount);
    return FormatDecimal(QString::fromStdString(interest.Format(2)), 2);
}

bool OffsetNeedsSignature(const std::string& threshold, const std::string& amount)
{
    if (threshold.size() < 2)
        return false;
    const Decimal limit = Decimal::Leading(threshold);
    // A threshold of -1 passes the length test and stops here. With 10000, an amount of 10000.00
    // needs no signature and 10000.01 does.
    if (limit.Sign() < 0)
        return false;
    return Decimal::Leading(amount) > limit;
}

qvpb::OffSetSignConfirmSignMsg::Request BuildOffsetAnswerRequest(const qvpb::OffSetConfirmBean& offset,
    const std::string& custId, const std::string& custNo, const std::string& custName, const OffsetAnswer& answer)
{
    qvpb::OffSetSignConfirmSignMsg::Request req;
    auto* bean = req.mutable_offsetconfirmsignlist();
    bean->set_id(offset.id());
    bean->set_offsetregid(offset.offsetregid());
    bean->set_custid(custId);
    bean->set_custno(custNo);
    bean->set_custname(custName);
    bean->set_ispass(answer.agree ? "1" : "2");
    bean->set_refusereason(answer.agree ? std::string() : Trimmed(answer.reason));
    // A refusal never carries the certificate fields, even if the answer holds them, and an
    // agreement without a signature leaves all three unset.
    if (answer.agree && !answer.signature.empty()) {
        bean->set_cfcadn(answer.certificate);
        bean->set_msg(answer.signedText);
        bean->set_signedmsg(answer.signature);
    }
    return req;
}

std::optional<QString> OffsetContractFileName(const QString& regId)
{
    if (!IsPlainFileName(regId))
        return std::nullopt;
    return QStringLiteral("2-%1.pdf").arg(regId);
}

std::optional<QString> OffsetProofFileName(const QString& regId, const QString& custId)
{
    if (!IsPlainFileName(regId) || !IsPlainFileName(custId))
        return std::nullopt;
    return QStringLiteral("6-%1-%2.pdf").arg(regId, custId);
}
