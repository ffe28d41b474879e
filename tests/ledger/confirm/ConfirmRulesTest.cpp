// The confirmation rules without a window: record states, the checks, the questions,
// the fields of the decision request, and the basis layouts of the claim windows.
#include "ledger/confirm/ConfirmRules.h"
#include "ledger/confirm/ClaimBasis.h"
#include "platform/text/TextCodec.h"

#include <gtest/gtest.h>

namespace confirmrulestest {

namespace {

// The state text is stored in GBK, as replies carry it. A negative number leaves bizstateval
// unset, which is not the same as setting it to 0.
qvpb::RecvAndPayBean Record(const char* bizstate, int bizstateval = -1)
{
    qvpb::RecvAndPayBean r;
    r.set_bizstate(Utf8ToGbk(bizstate));
    if (bizstateval >= 0)
        r.set_bizstateval(static_cast<std::uint32_t>(bizstateval));
    return r;
}

} // namespace

TEST(ConfirmRules, StateComesFromTheNumberWhenPresentElseFromTheText)
{
    // Without a number, unknown or empty text counts as pending. With one, 3, 4 and 5 mean
    // pending, agreed and rejected, and any text is ignored: 6 gives pending even beside the text
    // "4".
    const struct {
        const char* text;
        int value;
        ConfirmState expected;
    } cases[] = {
        { "待确认", -1, ConfirmState::Pending },
        { "已同意", -1, ConfirmState::Agreed },
        { "已拒绝", -1, ConfirmState::Rejected },
        { "已关闭", -1, ConfirmState::Pending },
        { "", -1, ConfirmState::Pending },
        { "待确认", 4, ConfirmState::Agreed }, // the number wins over the text
        { "已同意", 5, ConfirmState::Rejected },
        { "已拒绝", 3, ConfirmState::Pending },
        { "4", 6, ConfirmState::Pending },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConfirmStateOf(Record(c.text, c.value)), c.expected) << c.text << " " << c.value;
}

// One choice object is changed step by step, so each check builds on the values set before it. It
// starts out as an agreement with no purpose ticked.
TEST(ConfirmRules, ChecksStopAtTheFirstFailure)
{
    ConfirmChoice c;
    c.side = kCreditorSide;
    EXPECT_EQ(CheckConfirmChoice(c), ConfirmCheck::NoPurpose);
    EXPECT_EQ(ConfirmCheckMessage(ConfirmCheck::NoPurpose), QStringLiteral("请您至少选择一项申报用途"));
    // One purpose is enough for the creditor; transfer stays off.
    c.offset = true;
    EXPECT_EQ(CheckConfirmChoice(c), ConfirmCheck::Ok);
    c.side = kDebtorSide;
    c.offset = false;
    EXPECT_EQ(CheckConfirmChoice(c), ConfirmCheck::Ok); // the debtor states no purposes

    c.decision = kDecisionReject;
    // The reason is judged without its surrounding white space, so blanks, tabs and line breaks
    // count as empty, while a padded real reason passes.
    for (const char* blank : { "", "   ", "\n\t " }) {
        c.reason = QString::fromUtf8(blank);
        EXPECT_EQ(CheckConfirmChoice(c), ConfirmCheck::NoReason) << blank;
    }
    EXPECT_EQ(ConfirmCheckMessage(ConfirmCheck::NoReason), QStringLiteral("请填写拒绝原因"));
    c.reason = QStringLiteral(" 金额不符 ");
    EXPECT_EQ(CheckConfirmChoice(c), ConfirmCheck::Ok);
}

// A new choice means agreement, so the first two pairs need no decision set. Side and decision are
// then changed one at a time to reach the four combinations.
TEST(ConfirmRules, QuestionsBySideAndDecision)
{
    ConfirmChoice c;
    c.side = kCreditorSide;
    EXPECT_EQ(ConfirmQuestionFor(c).caption, QStringLiteral("应收账款信息无误，同意确认"));
    EXPECT_EQ(ConfirmQuestionFor(c).text, QStringLiteral("您确认该笔应收账款信息准确、真实、有效吗？"));
    c.side = kDebtorSide;
    EXPECT_EQ(ConfirmQuestionFor(c).caption, QStringLiteral("应付账款信息无误，同意确认"));
    EXPECT_EQ(ConfirmQuestionFor(c).text, QStringLiteral("您确认该笔应付账款信息准确、真实、有效吗？"));
    c.decision = kDecisionReject;
    EXPECT_EQ(ConfirmQuestionFor(c).caption, QStringLiteral("应付账款信息有误，拒绝确认"));
    EXPECT_EQ(ConfirmQuestionFor(c).text, QStringLiteral("您确定该笔应付账款信息有误，并拒绝确认该笔应付账款吗？"));
    c.side = kCreditorSide;
    EXPECT_EQ(ConfirmQuestionFor(c).caption, QStringLiteral("应收账款信息有误，拒绝确认"));
    EXPECT_EQ(ConfirmQuestionFor(c).text, QStringLiteral("您确定该笔应收账款信息有误，并拒绝确认该笔应收账款吗？"));
}

// Checks which fields are present as well as their values, since an unset field and an empty one
// are different things in the request.
TEST(ConfirmRules, DecisionRequestFieldTable)
{
    // Each row: the choice, then the fields expected ("-" = not set).
    struct Row {
        const char* name;
        ConfirmChoice choice;
        const char* bizstate;
        const char* confirmtype;
        const char* istransfer;
        const char* transferamount;
        const char* istoffset;
        const char* offsetamount;
        const char* confirmremark;
    };
    ConfirmChoice creditorDefaults;
    creditorDefaults.side = kCreditorSide;
    creditorDefaults.offset = true;
    creditorDefaults.offsetAmount = QStringLiteral("0.00");
    // The transfer amount is filled in although transfer is off; the first row expects it to be
    // left out of the request, while istransfer is still sent as "0".
    creditorDefaults.transferAmount = QStringLiteral("0.00");
    ConfirmChoice creditorBoth = creditorDefaults;
    creditorBoth.transfer = true;
    creditorBoth.transferAmount = QStringLiteral("1500.50");
    creditorBoth.transferRemark = QStringLiteral("流转一部分");
    ConfirmChoice debtor;
    debtor.side = kDebtorSide;
    debtor.transfer = debtor.offset = true; // ignored on the debtor side
    // Copied from the choice with both purposes and amounts set, so the row proves that a
    // rejection drops them and sends the reason instead.
    ConfirmChoice rejectCreditor = creditorBoth;
    rejectCreditor.decision = kDecisionReject;
    rejectCreditor.reason = QStringLiteral("金额不符");
    ConfirmChoice rejectDebtor = debtor;
    rejectDebtor.decision = kDecisionReject;
    rejectDebtor.reason = QStringLiteral("未签过合同");
    // Agreement gives state "4" and rejection "5"; confirm type is "1" for the creditor and "2"
    // for the debtor. An agreeing debtor sends "0" for both purposes despite the ticked flags, and
    // no amounts.
    const Row rows[] = {
        { "creditor defaults", creditorDefaults, "4", "1", "0", "-", "1", "0.00", "-" },
        { "creditor both", creditorBoth, "4", "1", "1", "1500.50", "1", "0.00", "-" },
        { "debtor agree", debtor, "4", "2", "0", "-", "0", "-", "-" },
        { "creditor reject", rejectCreditor, "5", "1", "-", "-", "-", "-", "金额不符" },
        { "debtor reject", rejectDebtor, "5", "2", "-", "-", "-", "-", "未签过合同" },
    };
    // Maps an unset field to "-" so that presence and value fit in one comparison, and converts
    // the GBK of the request to match the UTF-8 literals.
    auto text = [](bool has, const std::string& v) { return has ? GbkToUtf8(v) : std::string("-"); };
    for (const Row& r : rows) {
        const auto req = BuildConfirmRequest(r.choice, "1042", "901");
        // Adds the row's name to any failure below, which would otherwise show just the values.
        SCOPED_TRACE(r.name);
        EXPECT_EQ(req.custid(), "1042");
        EXPECT_EQ(req.id(), "901");
        EXPECT_EQ(req.bizstate(), r.bizstate);
        EXPECT_EQ(req.confirmtype(), r.confirmtype);
        EXPECT_EQ(text(req.has_istransfer(), req.istransfer()), r.istransfer);
        EXPECT_EQ(text(req.has_transferamount(), req.transferamount()), r.transferamount);
        EXPECT_EQ(text(req.has_isoffset(), req.isoffset()), r.istoffset);
        EXPECT_EQ(text(req.has_offsetamount(), req.offsetamount()), r.offsetamount);
        EXPECT_EQ(text(req.has_confirmremark(), req.confirmremark()), r.confirmremark);
        // The deciding party is given by custid and confirmtype; the party fields used by the list
        // queries stay unset.
        EXPECT_FALSE(req.has_creditorcustid());
        EXPECT_FALSE(req.has_debtorcustid());
        if (r.choice.decision == kDecisionReject) {
            EXPECT_FALSE(req.has_offsetremark() || req.has_transferremark());
        }
    }
    // The remarks travel with their purpose (the offset remark empty but present).
    const auto both = BuildConfirmRequest(creditorBoth, "1042", "901");
    EXPECT_EQ(GbkToUtf8(both.transferremark()), "流转一部分");
    // The offset purpose is ticked but its remark was left empty, so the field must be present
    // with an empty value.
    EXPECT_TRUE(both.has_offsetremark());
    EXPECT_EQ(both.offsetremark(), "");
}

// The layout tells a claim window which rows to show, with what labels and from which record
// fields. Type 1 takes its type name from the record, while type 2 brings a fixed text and uses
// the first row alone.
TEST(ClaimBasis, LayoutsByTypeAndWording)
{
    const BasisLayout contract = BasisLayoutFor(1, BasisWording::RecordInfo);
    EXPECT_TRUE(contract.known);
    EXPECT_TRUE(contract.typeNameFromRecord);
    EXPECT_EQ(contract.rows[0].label, QStringLiteral("签订日期"));
    EXPECT_EQ(contract.rows[1].field, BasisField::ContractNo);

    const BasisLayout iou = BasisLayoutFor(2, BasisWording::RecordInfo);
    EXPECT_EQ(iou.typeText, QStringLiteral("借条依据"));
    EXPECT_EQ(iou.rows[0].label, QStringLiteral("出具日期"));
    EXPECT_FALSE(iou.rows[1].visible);
    EXPECT_FALSE(iou.rows[2].visible);

    // Types 3 and 4 differ by wording: the record window uses the shorter label, the confirmation
    // window the longer one.
    EXPECT_EQ(BasisLayoutFor(3, BasisWording::RecordInfo).rows[1].label, QStringLiteral("文书名"));
    EXPECT_EQ(BasisLayoutFor(3, BasisWording::Confirm).rows[1].label, QStringLiteral("文书名称"));
    EXPECT_EQ(BasisLayoutFor(3, BasisWording::Confirm).rows[2].field, BasisField::ProductOrgName);
    EXPECT_EQ(BasisLayoutFor(4, BasisWording::RecordInfo).rows[1].label, QStringLiteral("文件名"));
    EXPECT_EQ(BasisLayoutFor(4, BasisWording::Confirm).rows[1].label, QStringLiteral("文件名称"));
    EXPECT_FALSE(BasisLayoutFor(4, BasisWording::Confirm).rows[2].visible);
    // Types outside 1 to 4 have to be reported as not known; 0 matters most, as it is what
    // BasisTypeOf gives for unusable text.
    for (int other : { 0, 5, -1 })
        EXPECT_FALSE(BasisLayoutFor(other, BasisWording::Confirm).known) << other;

    qvpb::RecvAndPayBean r;
    // The type is read from the leading number of the text: blanks before it are skipped and
    // reading stops at the first other character, so "4x" gives 4. Text without a number gives 0,
    // and so does "-1", which must not come back negative.
    for (const auto& [text, type] : std::vector<std::pair<const char*, int>> {
             { "2", 2 }, { " 3", 3 }, { "4x", 4 }, { "", 0 }, { "abc", 0 }, { "-1", 0 } }) {
        r.set_contracttype(text);
        EXPECT_EQ(BasisTypeOf(r), type) << text;
    }
}

} // namespace confirmrulestest
