#pragma once
// The rules of confirming or refusing a counterparty's declaration: the state a record
// is shown in, the checks before sending, the question asked, and the confirmation
// request (13520) built from the customer's choice. No widgets.
#include <QString>
#include <string>

#include "MyRecvAndPay.pb.h"

namespace qvpb = com::quorvel::tc::common::buff;

// How a record of the confirmation lists is shown: waiting for this customer, agreed,
// refused. BIZSTATEVAL (3, 4, 5) decides when the record carries it, else the status
// text of the lists ("待确认", "已同意", "已拒绝"); anything else shows as pending.
enum class ConfirmState { Pending, Agreed, Rejected };
ConfirmState ConfirmStateOf(const qvpb::RecvAndPayBean& record);

// The side of the confirming customer.
inline constexpr int kDebtorSide = 0; // confirms a receivable the creditor declared
inline constexpr int kCreditorSide = 1; // confirms a payable the debtor declared

inline constexpr int kDecisionAgree = 1;
inline constexpr int kDecisionReject = 2;

// What the customer chose in the confirmation window. The amounts are the numeric
// edits' texts as they stand ("0.00" unless typed).
struct ConfirmChoice {
    int side = kDebtorSide;
    int decision = kDecisionAgree;
    bool transfer = false; // 增信流转 (creditor side only)
    QString transferAmount;
    QString transferRemark;
    bool offset = false; // 抵销债务 (creditor side only)
    QString offsetAmount;
    QString offsetRemark;
    QString reason; // refusal reason
};

enum class ConfirmCheck { Ok, NoPurpose, NoReason };
// The first failing check: the creditor side agreeing with no purpose chosen, a refusal
// whose reason is empty or only blanks.
ConfirmCheck CheckConfirmChoice(const ConfirmChoice& choice);
// The message of a failed check ("请您至少选择一项申报用途", "请填写拒绝原因").
QString ConfirmCheckMessage(ConfirmCheck check);

struct ConfirmQuestion {
    QString caption;
    QString text;
};
// The Yes/No question asked before the request goes out.
ConfirmQuestion ConfirmQuestionFor(const ConfirmChoice& choice);

// The 13520 request. Purposes count on the creditor side only; a refusal carries the
// reason and no purposes. `custId` and `recordId` are wire texts.
qvpb::MyAccountPayMsg::Request BuildConfirmRequest(
    const ConfirmChoice& choice, const std::string& custId, const std::string& recordId);
