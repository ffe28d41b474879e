// The receiving-account rules without a window: masking, ids, the question texts and the
// save checks in their order.
#include "banking/BankCardRules.h"

#include <gtest/gtest.h>

namespace bankcardrulestest {

using namespace BankCardRules;

TEST(BankCardRules, NumbersShowOnlyTheirLastFourCharacters)
{
    // The masked text keeps the input's length, with one star for each hidden character: the
    // 16-digit number gives twelve stars and 2233, the 20-digit one sixteen stars and 4455.
    const struct {
        const char* number;
        const char* shown;
    } cases[] = {
        { "", "" },
        { "1234", "1234" }, // four or fewer: whole
        { "12345", "*2345" },
        { "6222020200112233", "************2233" },
        { "62220202001122334455", "****************4455" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(MaskAccountNumber(QString::fromUtf8(c.number)), QString::fromUtf8(c.shown)) << c.number;
}

TEST(BankCardRules, IdsAreWholeDecimalNumbersOrNone)
{
    // Zero is the answer for "no id", which the save checks further down refuse for bank, province
    // and city. Blanks around the digits are ignored, but a trailing letter or a decimal point
    // voids the whole text: "12abc" gives 0, not 12.
    const struct {
        const char* text;
        qint64 id;
    } cases[] = {
        { "102", 102 },
        { " 11 ", 11 },
        { "440000123456", 440000123456 }, // beyond five digits and 32 bits, kept whole
        { "", 0 },
        { "abc", 0 },
        { "12abc", 0 },
        { "1.5", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseId(QString::fromUtf8(c.text)), c.id) << c.text;
}

TEST(BankCardRules, QuestionsNameTheAccountUnmaskedWithTheirOwnSpacing)
{
    // The two questions differ in more than their first line. The delete text has three spaces
    // before 开户行 and ends in one line break; the default text has four and ends in two, so one
    // shared layout could not satisfy both.
    const AccountTexts a { "张三", "6222020200112233", "工商银行", "北京分行" };
    EXPECT_EQ(DeleteQuestion(a),
        QStringLiteral("请确认删除以下银行卡信息：\r\n\r\n      户名：张三\r\n\r\n银行账号：6222020200112233\r\n\r\n"
                       "   开户行：工商银行\r\n\r\n支行名称：北京分行\r\n"));
    EXPECT_EQ(DefaultQuestion(a),
        QStringLiteral(
            "确定修改如下的账户为默认账户吗？\r\n\r\n      户名：张三\r\n\r\n银行账号：6222020200112233\r\n\r\n"
            "    开户行：工商银行\r\n\r\n支行名称：北京分行\r\n\r\n"));
}

namespace {
// Baseline that passes every check, so a case only has to spoil what it is about. Its number has
// 19 digits, inside the accepted 12 to 20.
CardForm Complete()
{
    CardForm f;
    f.holder = QStringLiteral("张三");
    f.number = QStringLiteral("6222020200112233445");
    f.bankName = QStringLiteral("工商银行");
    f.bankId = 102;
    f.provinceText = QStringLiteral("北京");
    f.provinceId = 11;
    f.cityText = QStringLiteral("北京市");
    f.cityId = 1101;
    f.branch = QStringLiteral("中关村支行");
    f.defaultYes = true;
    return f;
}
}

// Some cases plant two faults in one form. Since just one message comes back, the message expected
// there proves which check runs first.
TEST(BankCardRules, SaveChecksRunInOrderAndStopAtTheFirstFailure)
{
    const struct {
        const char* what;
        void (*change)(CardForm&);
        const char* message;
        Field focus;
    } cases[] = {
        { "complete", [](CardForm&) {}, "", Field::None },
        { "no holder",
            [](CardForm& f) {
                // Blanks alone count as an empty holder, and the missing number is not mentioned
                // because the holder is checked first.
                f.holder = "  ";
                f.number.clear();
            },
            "户名不能为空", Field::Holder },
        { "no number",
            [](CardForm& f) {
                // A blank number is reported as missing and takes the focus, whereas a number of
                // the wrong length gets another message and Field::None.
                f.number = " ";
                f.bankId = 0;
            },
            "请输入银行账号", Field::Number },
        // The bank was recognised, yet 11 digits fail first.
        { "11 digits", [](CardForm& f) { f.number = "62220202001"; }, "您输入的银行账号有误，请检查!", Field::None },
        { "12 digits", [](CardForm& f) { f.number = "622202020011"; }, "", Field::None },
        { "20 digits", [](CardForm& f) { f.number = "62220202001122334455"; }, "", Field::None },
        { "21 digits", [](CardForm& f) { f.number = "622202020011223344556"; }, "您输入的银行账号有误，请检查!",
            Field::None },
        { "bank id 0", [](CardForm& f) { f.bankId = 0; }, "请选择开户行", Field::Bank },
        { "no bank name", [](CardForm& f) { f.bankName = ""; }, "请选择开户行", Field::Bank },
        { "no province",
            [](CardForm& f) {
                // Province and city name are both gone, yet the province is what gets reported.
                f.provinceText = "";
                f.provinceId = 0;
                f.cityText = "";
            },
            "请选择开户省份", Field::Province },
        { "province id 0", [](CardForm& f) { f.provinceId = 0; }, "请选择开户省份", Field::Province },
        { "no city",
            [](CardForm& f) {
                f.cityText = "";
                f.cityId = 0;
            },
            "请选择开户城市", Field::City },
        { "city id 0", [](CardForm& f) { f.cityId = 0; }, "请选择开户城市", Field::City },
        { "no branch",
            [](CardForm& f) {
                // The blank branch wins over the unset account type.
                f.branch = " ";
                f.defaultYes = false;
            },
            "请输入支行名称", Field::Branch },
        { "no radio", [](CardForm& f) { f.defaultYes = false; }, "请选择账户类型", Field::DefaultYes },
        { "radio no",
            [](CardForm& f) {
                // Answering "no" is a valid choice: the check wants one of the two flags set, and
                // refuses only when both are false, as in the case before.
                f.defaultYes = false;
                f.defaultNo = true;
            },
            "", Field::None },
    };
    for (const auto& c : cases) {
        // A fresh form for each case keeps one change from leaking into the next.
        CardForm f = Complete();
        c.change(f);
        const Verdict v = CheckCardForm(f);
        EXPECT_EQ(v.message, QString::fromUtf8(c.message)) << c.what;
        EXPECT_EQ(v.focus, c.focus) << c.what;
    }
}

} // namespace bankcardrulestest
