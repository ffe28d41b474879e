/*
 * Holds the decisions behind the confirmation window as functions on plain data. A record's state
 * is read from its number or its status text. The customer's choice passes through a check, a
 * question worded for side and decision, and a request; the request builder does not repeat the
 * check, so it has to come first.
 */
#include "ledger/confirm/ConfirmRules.h"

#include "platform/text/TextCodec.h"

ConfirmState ConfirmStateOf(const qvpb::RecvAndPayBean& record)
{
    // A number that is present settles the state alone: 3 together with the text "已同意" still gives
    // Pending. The text counts only when the number is absent.
    if (record.has_bizstateval()) {
        switch (record.bizstateval()) {
        case 4:
            return ConfirmState::Agreed;
        case 5:
            return ConfirmState::Rejected;
        default:
            return ConfirmState::Pending;
        }
    }
    const QString text = FromGbk(record.bizstate()).trimmed();
    if (text == QStringLiteral("已同意"))
        return ConfirmState::Agreed;
    if (text == QStringLiteral("已拒绝"))
        return ConfirmState::Rejected;
    return ConfirmState::Pending;
}

ConfirmCheck CheckConfirmChoice(const ConfirmChoice& choice)
{
    // A refusal is judged by its reason only, so ticked purposes do not matter. A reason of three
    // blanks trims to nothing and gives NoReason.
    if (choice.decision == kDecisionReject)
        return choice.reason.trimmed().isEmpty() ? ConfirmCheck::NoReason : ConfirmCheck::Ok;
    if (choice.side == kCreditorSide && !choice.transfer && !choice.offset)
        return ConfirmCheck::NoPurpose;
    return ConfirmCheck::Ok;
}

QString ConfirmCheckMessage(ConfirmCheck check)
{
    switch (check) {
    case ConfirmCheck::NoPurpose:
        return QStringLiteral("请您至少选择一项申报用途");
    case ConfirmCheck::NoReason:
        return QStringLiteral("请填写拒绝原因");
    case ConfirmCheck::Ok:
        break;
    }
    return {};
}

ConfirmQuestion ConfirmQuestionFor(const ConfirmChoice& choice)
{
    const bool creditor = choice.side == kCreditorSide;
    if (choice.decision == kDecisionReject) {
        if (creditor)
            return { QStringLiteral("应收账款信息有误，拒绝确认"),
                QStringLiteral("您确定该笔应收账款信息有误，并拒绝确认该笔应收账款吗？") };
        return { QStringLiteral("应付账款信息有误，拒绝确认"),
            QStringLiteral("您确定该笔应付账款信息有误，并拒绝确认该笔应付账款吗？") };
    }
    if (creditor)
        return { QStringLiteral("应收账款信息无误，同意确认"),
            QStringLiteral("您确认该笔应收账款信息准确、真实、有效吗？") };
    return { QStringLiteral("应付账款信息无误，同意确认"),
        QStringLiteral("您确认该笔应付账款信息准确、真实、有效吗？") };
}

qvpb::MyAccountPayMsg::Request BuildConfirmRequest(
    const ConfirmChoice& choice, const std::string& custId, const std::string& recordId)
{
    qvpb::MyAccountPayMsg::Request req;
    // Both ids are wire texts already and go in unconverted, unlike the typed texts below, which
    // pass through ToGbk.
    req.set_custid(custId);
    req.set_id(recordId);
    const bool creditor = choice.side == kCreditorSide;
    // The wire values do not follow the side constants: side 1 is sent as "1", but side 0 as "2".
    req.set_confirmtype(creditor ? "1" : "2");
    if (choice.decision == kDecisionReject) {
        req.set_bizstate("5");
        req.set_confirmremark(ToGbk(choice.reason));
        // Leaving here keeps both purpose flags unset in a refusal, rather than "0".
        return req;
    }
    req.set_bizstate("4");
    // The side is tested again, so a debtor's choice with transfer set still sends "0" and no
    // amount or remark.
    if (creditor && choice.transfer) {
        req.set_istransfer("1");
        req.set_transferamount(ToGbk(choice.transferAmount));
        req.set_transferremark(ToGbk(choice.transferRemark));
    } else {
        req.set_istransfer("0");
    }
    if (creditor && choice.offset) {
        req.set_isoffset("1");
        req.set_offsetamount(ToGbk(choice.offsetAmount));
        req.set_offsetremark(ToGbk(choice.offsetRemark));
    } else {
        req.set_isoffset("0");
    }
    return req;
}
