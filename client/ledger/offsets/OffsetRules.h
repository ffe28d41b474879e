#pragma once
// The rules of closed-loop offsets, without windows: how the customer's own confirmation
// of an offset is shown (answerable, answered with its result, closed), the accrued
// interest of a detail row, whether an agreement needs a certificate signature, the
// confirmation request (13517) and the names of an offset's documents.
#include <QString>
#include <optional>
#include <string>

#include "MyRecvAndPay.pb.h"

namespace qvpb = com::quorvel::tc::common::buff;

// What the confirmation window shows for the offset's own state.
struct OffsetAnswerState {
    enum class Kind {
        Unchanged, // the window stays as it started (agreement selected)
        Answerable, // the customer may answer (agreement selected)
        Answered, // the answer controls are hidden
    };
    Kind kind = Kind::Unchanged;
    bool hint = false; // the hint line stays, with its own text
    bool heading = false; // the hint line becomes "已处理，确认结果如下："
    bool result = false; // the result text is shown
    QString resultText;
    bool reason = false; // the refusal reason is shown, read-only
};

// The state by CONTRACTSTATE (its leading number), ISPASS, CLOSETYPE and CLOSEREASON.
// `today` is the local date "%Y-%m-%d"; the deadline has passed when it compares greater
// than SIGNEXPIRETIME as bytes (so the deadline's own day is still answerable).
OffsetAnswerState OffsetAnswerStateOf(const qvpb::OffSetConfirmBean& offset, const std::string& today);

inline const QString kOffsetResultHeading = QStringLiteral("已处理，确认结果如下：");
inline const QString kOffsetExpired = QStringLiteral("该抵销超时未确认，已经过期，抵销未生效！");
inline const QString kOffsetAgreed = QStringLiteral("核对无误，同意抵销");
inline const QString kOffsetRefused = QStringLiteral("不同意抵销");
inline const QString kOffsetClosedTimeout
    = QStringLiteral("该抵销因客户不同意或超时未确认，\n \n\r已经过期关闭，抵销未生效！\n");
inline const QString kOffsetClosedOther = QStringLiteral("该抵销因其他原因被关闭，抵销未生效！");

// The offset's total minus the row's amount (both read as atof would, exactly), with two
// decimals and grouped for display ("1000.00" and "950.50" give "49.50").
QString AccruedInterestText(const std::string& offsetAmount, const std::string& rowAmount);

// Whether agreeing to an offset of `amount` needs a certificate signature under the
// session's OFFSETSERVNEEDCAAMOUNT `threshold`: only a threshold text of two characters
// or more that reads as a number of 0 or above (a negative one switches the rule off),
// and an amount above it. Exact decimal comparison.
bool OffsetNeedsSignature(const std::string& threshold, const std::string& amount);

// The customer's answer as the confirmation request carries it (wire texts).
struct OffsetAnswer {
    bool agree = true;
    std::string reason; // GBK, trimmed; refusals only
    std::string certificate, signedText, signature; // set after a certificate signature
};
// The 13517 request for `offset` from the session's customer (wire texts).
qvpb::OffSetSignConfirmSignMsg::Request BuildOffsetAnswerRequest(const qvpb::OffSetConfirmBean& offset,
    const std::string& custId, const std::string& custNo, const std::string& custName, const OffsetAnswer& answer);

// The stored names of an offset's documents: the contract "2-<reg>.pdf" and the proof
// voucher "6-<reg>-<cust>.pdf". nullopt when a part is not a plain file name (empty,
// "..", separators): nothing is asked for then.
std::optional<QString> OffsetContractFileName(const QString& regId);
std::optional<QString> OffsetProofFileName(const QString& regId, const QString& custId);
