// The calculators as the customer uses them: the four yield pages, the claim value
// calculator and the two pages of the value calculator (fields, modes, messages and
// results), Enter moving the focus, and a screenshot of each page.
#include "market/MarketTestSupport.h"

#include "market/EnterMovesFocus.h"
#include "market/calculators/CCalculatorTabDlg.h"
#include "market/calculators/CCrdCashCalculatorDlg.h"
#include "market/calculators/CCrdCashCalculatorInterestDlg.h"
#include "market/calculators/CDlgBackDayProfit.h"
#include "market/calculators/CDlgCalValue.h"
#include "market/calculators/CDlgCalc.h"
#include "market/calculators/CDlgHoldProfit.h"
#include "market/calculators/CDlgOutProfit.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "platform/text/TextCodec.h"
#include "ui/CHyperLink2.h"
#include "ui/CTabSheet.h"
#include "ui/CXrNumericEdit.h"

#include "MyTradeInfo.pb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace calculatorstest {

using namespace markettest;
namespace pb = com::quorvel::tc::common::buff;

namespace {

// The text fields of the claim hold GBK, so each string is converted on the way in. The due date
// may be any text, which lets a test hand over a term that is no date.
CProfitPageBase::Claim MakeClaim(const QString& amount, const QString& restDays, const QString& due)
{
    CProfitPageBase::Claim claim;
    claim.set_crdid(77);
    claim.set_availablenumber(ToGbk(amount));
    claim.set_restday(ToGbk(restDays));
    claim.set_duedate(ToGbk(due));
    return claim;
}

// Shows a page on its own, as its tab would.
template <class Page> std::unique_ptr<Page> ShowPage(const CProfitPageBase::Claim& claim = {})
{
    // The page has no parent and belongs to the returned pointer, so it must outlive every widget
    // pointer taken from it. The claim is set before show(), and the default argument gives a page
    // with an empty claim.
    auto page = std::make_unique<Page>();
    page->SetClaim(claim);
    page->resize(560, 520);
    page->show();
    Pump(10);
    return page;
}

// Sets the whole text at once instead of sending keys, so a check made on each edit sees only the
// final value.
void Type(CXrNumericEdit* edit, const QString& value)
{
    edit->SetWindowText(value);
}

// Delivers the server's rates as the page gets them in use, through a posted message. The reply
// moves into the message, and Pump lets the event loop hand it over; without it the fields would
// still show the old values. Both rates are percentages: "10" means 10 %.
void PostRates(QObject* page, const char* yearRate, const char* referenceRate)
{
    auto reply = std::make_unique<pb::CrdCashMsg_Response>();
    reply->set_crd2cashyearrate(yearRate);
    reply->set_crd2cashreferencerate(referenceRate);
    PostAppMessage(page, WM_APP_REPLY_VALUE, 0, 0, std::move(reply));
    Pump(10);
}

// Gives a date relative to the day of the run, so that day counts such as 73 or 90 stay the same
// whenever the tests run. Negative values lie in the past.
QString Today(int days = 0)
{
    return QDate::currentDate().addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// ---------------------------------------------------------------- yield pages

TEST(MarketYieldPages, ToTheDueDateGivesProfitAndYield)
{
    BoxRecorder boxes;
    auto page = ShowPage<CDlgBackDayProfit>(MakeClaim(QStringLiteral("10000"), QStringLiteral("90"), Today(90)));
    EXPECT_EQ(page->AmountEdit()->GetWindowText(), QStringLiteral("10000.00"));
    Type(page->PriceEdit(), QStringLiteral("9800"));
    page->RestDaysEdit()->setText(QStringLiteral("90"));
    Click(page->CalculateButton());
    EXPECT_EQ(page->ProfitEdit()->text(), QStringLiteral("200.00"));
    EXPECT_EQ(page->ResultEdit()->text(), QStringLiteral("8.1633"));

    // Amounts keep their cents; an empty day count has no yield but never crashes.
    Type(page->AmountEdit(), QStringLiteral("150000.01"));
    Type(page->PriceEdit(), QStringLiteral("100000"));
    Click(page->CalculateButton());
    EXPECT_EQ(page->ProfitEdit()->text(), QStringLiteral("50000.01"));
    EXPECT_EQ(page->ResultEdit()->text(), QStringLiteral("200.0000"));
    // Without days there is nothing to divide by, so the result is "--", and no message box
    // appears.
    page->RestDaysEdit()->clear();
    Click(page->CalculateButton());
    EXPECT_EQ(page->ResultEdit()->text(), QStringLiteral("--"));
    EXPECT_EQ(boxes.count(), 0u);
}

// Follows one page through both modes and back, so each step starts with the fields as the step
// before left them.
TEST(MarketYieldPages, PurchaseYieldShowsTheClaimAndSwitchesModes)
{
    BoxRecorder boxes;
    auto page = ShowPage<CDlgCalValue>(MakeClaim(QStringLiteral("10000"), QStringLiteral("90"), Today(90)));
    EXPECT_EQ(page->AmountEdit()->GetWindowText(), QStringLiteral("10000.00"));
    EXPECT_EQ(page->RestDaysEdit()->text(), QStringLiteral("90"));
    EXPECT_EQ(page->DuePicker()->date(), QDate::currentDate().addDays(90));
    EXPECT_EQ(page->PurchasePicker()->date(), QDate::currentDate());
    // Days() agrees with the span between the two pickers, today and today plus 90, which is the
    // day count used in both modes below.
    EXPECT_EQ(page->Days(), 90);

    // Mode 0: a price gives the profit and the yield.
    Type(page->InputEdit(), QStringLiteral("9800"));
    Pump(10);
    Click(page->CalculateButton());
    EXPECT_EQ(page->ProfitEdit()->text(), QStringLiteral("200.00"));
    EXPECT_EQ(page->ResultEdit()->text(), QStringLiteral("8.1633"));

    // Mode 1: labels, units and decimals change, input and results show 0.
    page->ModeCombo()->setCurrentIndex(1);
    EXPECT_EQ(page->InputLabel()->text(), QStringLiteral("受让收益率"));
    EXPECT_EQ(page->InputEdit()->accessibleName(), QStringLiteral("受让收益率"));
    EXPECT_EQ(page->ResultLabel()->text(), QStringLiteral("该债权受让价格为"));
    EXPECT_EQ(page->InputEdit()->GetWindowText(), QStringLiteral("0.0000"));
    EXPECT_EQ(page->ResultEdit()->text(), QStringLiteral("0.00"));
    EXPECT_EQ(page->ProfitEdit()->text(), QStringLiteral("0.00"));
    // The reverse of mode 0: price = 10000 / (1 + 8 % * 90 / 360) = 10000 / 1.02 = 9803.92, and
    // the profit is the remaining 196.08.
    Type(page->InputEdit(), QStringLiteral("8"));
    Click(page->CalculateButton());
    EXPECT_EQ(page->ResultEdit()->text(), QStringLiteral("9803.92"));
    EXPECT_EQ(page->ProfitEdit()->text(), QStringLiteral("196.08"));
    // A yield above the amount is no price: not checked in mode 1.
    Type(page->InputEdit(), QStringLiteral("20000"));
    Pump(10);
    EXPECT_EQ(boxes.count(), 0u);

    // Back in mode 0, every edit of a price above the amount is refused.
    page->ModeCombo()->setCurrentIndex(0);
    // One cent above the amount is enough for a refusal, which also puts the field back to 0.00.
    // The box is awaited with PumpUntil because it need not be there as soon as the text is set.
    for (const char* price : { "10000.01", "12000" }) {
        Type(page->InputEdit(), QString::fromLatin1(price));
        ASSERT_TRUE(PumpUntil([&] { return boxes.has(QStringLiteral("受让价格不能大于债权金额！")); }));
        EXPECT_EQ(boxes.last().icon, QMessageBox::Warning);
        EXPECT_EQ(page->InputEdit()->GetWindowText(), QStringLiteral("0.00")) << price;
        // Empties the record, so that the next price has to raise its own box and the count below
        // starts from zero.
        MessageBoxHook::Clear();
    }
    // A price equal to the amount is allowed: the check is for greater, not for greater or equal.
    Type(page->InputEdit(), QStringLiteral("10000"));
    Pump(10);
    EXPECT_EQ(boxes.count(), 0u);

    // The same day on both pickers: no yield.
    page->DuePicker()->setDate(page->PurchasePicker()->date());
    Type(page->InputEdit(), QStringLiteral("9800"));
    Click(page->CalculateButton());
    EXPECT_EQ(page->ResultEdit()->text(), QStringLiteral("--"));
}

// The due text is no date, so the picker stays at today instead of taking an invalid date. The
// amount also arrives with a thousands separator, which must not cut it to 1.
TEST(MarketYieldPages, PurchaseYieldOfALongTermClaimKeepsTheDuePicker)
{
    auto page = ShowPage<CDlgCalValue>(
        MakeClaim(QStringLiteral("1,000.00"), QStringLiteral("0"), QStringLiteral("长期有效")));
    EXPECT_EQ(page->AmountEdit()->GetWindowText(), QStringLiteral("1000.00"));
    EXPECT_EQ(page->DuePicker()->date(), QDate::currentDate());
    EXPECT_TRUE(page->isVisible());
}

// The sale page needs at least two days between the dates. Its yield is again the profit over the
// purchase price on a 360-day year.
TEST(MarketYieldPages, SaleYieldWantsTwoDaysAndKeepsItsProfitOnModeChange)
{
    BoxRecorder boxes;
    auto page = ShowPage<CDlgOutProfit>();
    EXPECT_EQ(page->HeldDaysEdit()->text(), QStringLiteral("0"));
    EXPECT_EQ(page->SalePicker()->date(), QDate::currentDate());
    Type(page->PriceEdit(), QStringLiteral("10000"));
    Type(page->InputEdit(), QStringLiteral("10300"));

    // A span of one day is refused with a message and the result stays empty, so no figure appears
    // beside the warning.
    page->PurchasePicker()->setDate(QDate::currentDate().addDays(-1));
    Click(page->CalculateButton());
    EXPECT_TRUE(boxes.has(QStringLiteral("请选择合适的日期间隔！")));
    EXPECT_TRUE(page->ResultEdit()->text().isEmpty());

    // Two days is the smallest span accepted. Only the profit is checked here, as it does not
    // depend on the days.
    page->PurchasePicker()->setDate(QDate::currentDate().addDays(-2));
    Click(page->CalculateButton());
    EXPECT_EQ(page->ProfitEdit()->text(), QStringLiteral("300.00"));

    // 300 / 10000 * 360 / 90 = 12.0000 %. The profit is the same 300.00 as for two days; only the
    // yield changes with the span.
    page->PurchasePicker()->setDate(QDate::currentDate().addDays(-90));
    Click(page->CalculateButton());
    EXPECT_EQ(page->ProfitEdit()->text(), QStringLiteral("300.00"));
    EXPECT_EQ(page->ResultEdit()->text(), QStringLiteral("12.0000"));

    // Unlike the purchase page, which shows 0.00 after a mode change, this page leaves the old
    // profit until the next calculation.
    page->ModeCombo()->setCurrentIndex(1);
    EXPECT_EQ(page->ResultLabel()->text(), QStringLiteral("该债权出让价格为"));
    EXPECT_EQ(page->ProfitEdit()->text(), QStringLiteral("300.00")); // kept
    // In mode 1 the yield gives the sale price: 10000 * (1 + 8 % * 90 / 360) = 10200.00, a profit
    // of 200.00.
    Type(page->InputEdit(), QStringLiteral("8"));
    Click(page->CalculateButton());
    EXPECT_EQ(page->ResultEdit()->text(), QStringLiteral("10200.00"));
    EXPECT_EQ(page->ProfitEdit()->text(), QStringLiteral("200.00"));
}

// Here the days are typed and not taken from pickers, so an empty field has to be refused like a
// count below two.
TEST(MarketYieldPages, HoldingYieldWantsTwoDays)
{
    BoxRecorder boxes;
    auto page = ShowPage<CDlgHoldProfit>();
    Type(page->PriceEdit(), QStringLiteral("10000"));
    Type(page->InputEdit(), QStringLiteral("200"));
    for (const char* days : { "", "1" }) {
        page->HeldDaysEdit()->setText(QString::fromLatin1(days));
        Click(page->CalculateButton());
        // The text is the same for both inputs, so this line alone could match the box of the
        // first round. The count of 2 at the end shows that each input raised one, and that the
        // valid calculations raised none.
        EXPECT_EQ(boxes.last().text, QStringLiteral("请填写债权持有天数！")) << days;
    }
    // 200 / 10000 * 360 / 90 = 8.0000 %. Mode 1 below turns it round: 10000 * 8 % * 90 / 360 =
    // 200.00, now a profit and not a price.
    page->HeldDaysEdit()->setText(QStringLiteral("90"));
    Click(page->CalculateButton());
    EXPECT_EQ(page->ResultEdit()->text(), QStringLiteral("8.0000"));
    page->ModeCombo()->setCurrentIndex(1);
    EXPECT_EQ(page->InputLabel()->text(), QStringLiteral("持有期间收益率"));
    Type(page->InputEdit(), QStringLiteral("8"));
    Click(page->CalculateButton());
    EXPECT_EQ(page->ResultEdit()->text(), QStringLiteral("200.00"));
    EXPECT_EQ(boxes.count(), 2u);
}

// ---------------------------------------------------------------- claim value calculator

TEST(MarketClaimValueCalculator, ShowsTheHoldingAndItsReferencePrice)
{
    BoxRecorder boxes;
    CDlgCalc::Holding holding;
    holding.set_crdcode("CRD-0001");
    holding.set_holdamount("10000");
    holding.set_backbuydate("2030-01-01");
    holding.set_remainingdays("90");
    holding.set_annualrate("8");
    CDlgCalc dlg(nullptr, holding);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("应收账款债权价值计算器"));
    EXPECT_EQ(dlg.CodeEdit()->text(), QStringLiteral("CRD-0001"));
    EXPECT_EQ(dlg.AmountEdit()->GetWindowText(), QStringLiteral("10000.00"));
    EXPECT_EQ(dlg.DaysEdit()->text(), QStringLiteral("90"));
    // Price = 10000 * (1 - 8 % * 90 / 360) = 9,800.0000. The discount is a percentage of the
    // amount, 200 / 10000 = 2.0000, and not the 200 itself.
    EXPECT_EQ(dlg.PriceEdit()->text(), QStringLiteral("9,800.0000"));
    EXPECT_EQ(dlg.DiscountEdit()->text(), QStringLiteral("2.0000"));

    // Editing the yield does not recalculate; "计算" does. An empty yield is 0.
    dlg.YieldEdit()->SetWindowText(QString(QLatin1String("")));
    EXPECT_EQ(dlg.PriceEdit()->text(), QStringLiteral("9,800.0000"));
    dlg.show();
    Click(dlg.CalculateButton());
    // At a yield of 0 nothing is taken off, so the price equals the amount and the discount is
    // zero.
    EXPECT_EQ(dlg.PriceEdit()->text(), QStringLiteral("10,000.0000"));
    EXPECT_EQ(dlg.DiscountEdit()->text(), QStringLiteral("0.0000"));
    EXPECT_EQ(boxes.count(), 0u);
}

// 1000 at 100 % for 360 days earns 1000, which uses up the whole value. Equality already counts as
// too much.
TEST(MarketClaimValueCalculator, AYieldThatEatsTheValueIsExplainedOnlyOnCalculate)
{
    BoxRecorder boxes;
    CDlgCalc::Holding holding;
    holding.set_holdamount("1000");
    holding.set_remainingdays("360");
    holding.set_annualrate("100");
    CDlgCalc dlg(nullptr, holding);
    // The calculation made on opening shows zeros and stays silent, so a holding with such a rate
    // does not greet the customer with a box.
    EXPECT_EQ(dlg.PriceEdit()->text(), QStringLiteral("0.0000"));
    EXPECT_EQ(dlg.DiscountEdit()->text(), QStringLiteral("0.0000"));
    EXPECT_EQ(boxes.count(), 0u);
    dlg.show();
    // The same figures as on opening now raise the message, because the customer asked for the
    // result.
    Click(dlg.CalculateButton());
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text,
        QStringLiteral("收益（1000.00）超过了债权到期的价值（1000.00），请调整参考年化收益率后再计算。"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("提示"));
}

// ---------------------------------------------------------------- value calculator pages

TEST(MarketValueCalculator, NoInterestPageForwardReverseAndReset)
{
    BoxRecorder boxes;
    CCalculatorTabDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("价值计算器"));
    CCrdCashCalculatorDlg* page = dlg.PlainPage();
    // Qt reports the nearest class that has Q_OBJECT, so the dialog must keep its own macro for
    // this name to appear.
    EXPECT_STREQ(page->metaObject()->className(), "CCrdCashCalculatorDlg"); // the 13131 case finds it so
    // The preset is handed over before show(). Index 0 selects the page without interest; the
    // empty arguments are the registration date and the rate, which the interest page uses.
    dlg.SetPreset(0, QStringLiteral("10000"), Today(73), QString(), QString());
    dlg.show();
    Pump(10);
    EXPECT_EQ(page->AmountEdit()->GetWindowText(), QStringLiteral("10000.00"));
    EXPECT_EQ(page->DuePicker()->date(), QDate::currentDate().addDays(73));
    EXPECT_EQ(page->DaysEdit()->text(), QStringLiteral("73"));

    // The reply fills the rate and recalculates without a click: 10000 * 10 % * 73 / 365 = 200.00
    // off, which leaves 9800.00. This page takes the first rate, not the 90.
    PostRates(page, "10", "90");
    EXPECT_EQ(page->RateEdit()->GetWindowText(), QStringLiteral("10.00"));
    EXPECT_EQ(page->DiscountEdit()->text(), QStringLiteral("200.00"));
    EXPECT_EQ(page->ResultEdit()->text(), QStringLiteral("9800.00"));

    // Ticking the box swaps the meaning of amount and result but leaves the numbers, so until the
    // next calculation the old 9800.00 stands under the new label.
    page->ReverseCheck()->setChecked(true);
    EXPECT_EQ(page->AmountLabel()->text(), QStringLiteral("变现金额"));
    EXPECT_EQ(page->ResultLabel()->text(), QStringLiteral("债权金额"));
    EXPECT_EQ(page->ResultEdit()->text(), QStringLiteral("9800.00")); // not recalculated
    // In reverse the cash sum gives the claim: 9800 / (1 - 10 % * 73 / 365) = 9800 / 0.98 =
    // 10000.00.
    Type(page->AmountEdit(), QStringLiteral("9800"));
    Click(page->CalculateButton());
    EXPECT_EQ(page->ResultEdit()->text(), QStringLiteral("10000.00"));
    EXPECT_EQ(page->DiscountEdit()->text(), QStringLiteral("200.00"));

    // No denominator: 100 % over a whole year.
    Type(page->RateEdit(), QStringLiteral("100"));
    page->DuePicker()->setDate(page->CashPicker()->date().addDays(365));
    Click(page->CalculateButton());
    EXPECT_EQ(page->ResultEdit()->text(), QStringLiteral("--"));

    // "重置" puts back the server's rate, not an empty field.
    Click(page->ResetButton());
    EXPECT_EQ(page->RateEdit()->GetWindowText(), QStringLiteral("10.00"));
    EXPECT_FALSE(page->ReverseCheck()->isChecked());
    EXPECT_EQ(page->AmountLabel()->text(), QStringLiteral("债权金额"));
    EXPECT_EQ(page->AmountEdit()->GetWindowText(), QStringLiteral("0.00"));
    EXPECT_EQ(page->ResultEdit()->text(), QStringLiteral("0.00"));
    EXPECT_EQ(page->DaysEdit()->text(), QStringLiteral("0"));
    EXPECT_EQ(page->DuePicker()->date(), QDate::currentDate());

    // Cash-out after the due date: no discount.
    Type(page->AmountEdit(), QStringLiteral("10000"));
    page->DuePicker()->setDate(QDate::currentDate().addDays(-3));
    Click(page->CalculateButton());
    EXPECT_EQ(page->DiscountEdit()->text(), QStringLiteral("0.00"));
    EXPECT_EQ(page->ResultEdit()->text(), QStringLiteral("10000.00"));
    EXPECT_EQ(boxes.count(), 0u);
}

// Neither text can be read, the amount "abc" or the due term. The page must open with zero and
// today, not with an invalid date.
TEST(MarketValueCalculator, AHandedOverDueDateThatIsNoDateLeavesThePickerAtToday)
{
    CCalculatorTabDlg dlg;
    dlg.SetPreset(0, QStringLiteral("abc"), QStringLiteral("长期有效"), QString(), QString());
    dlg.show();
    Pump(10);
    EXPECT_EQ(dlg.PlainPage()->DuePicker()->date(), QDate::currentDate());
    EXPECT_EQ(dlg.PlainPage()->AmountEdit()->GetWindowText(), QStringLiteral("0.00"));
    EXPECT_EQ(dlg.PlainPage()->ResultEdit()->text(), QStringLiteral("0.00"));
}

// This page adds interest since registration before it applies the cash rate, so both rates of the
// reply are used.
TEST(MarketValueCalculator, InterestPageForwardReverseAndTheMethodLink)
{
    BoxRecorder boxes;
    CCalculatorTabDlg dlg;
    CCrdCashCalculatorInterestDlg* page = dlg.InterestPage();
    // Index 1 opens the interest page. The registration date lies 100 days back and the rate is
    // left empty, so the rate field stays open for typing and for the server's value.
    dlg.SetPreset(1, QStringLiteral("10000"), QString(), Today(-100), QString());
    dlg.show();
    Pump(10);
    EXPECT_EQ(dlg.Tabs()->GetCurSel(), 1);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->RegistrationPicker()->date(), QDate::currentDate().addDays(-100));
    EXPECT_FALSE(page->RateGiven());
    EXPECT_FALSE(page->RateEdit()->isReadOnly());

    // The interest is 10000 * 3.65 % * 100 / 365 = 100.00, so the claim is worth 10100. At a cash
    // rate of 90 % it brings 9090.00, and the discount of 1010.00 is taken from 10100, not from
    // 10000.
    PostRates(page, "3.65", "90");
    EXPECT_EQ(page->InterestEdit()->text(), QStringLiteral("100.00"));
    EXPECT_EQ(page->ResultEdit()->text(), QStringLiteral("9090.00"));
    EXPECT_EQ(page->DiscountEdit()->text(), QStringLiteral("1010.00"));

    // In reverse, 9090 / (0.9 * 1.01) = 9090 / 0.909 = 10000.00, so both the interest and the cash
    // rate are taken back out.
    page->ReverseCheck()->setChecked(true);
    Type(page->AmountEdit(), QStringLiteral("9090"));
    Click(page->CalculateButton());
    EXPECT_EQ(page->ResultEdit()->text(), QStringLiteral("10000.00"));

    // A cash rate of 0 makes that divisor zero, and the result becomes "--".
    Type(page->CashRateEdit(), QStringLiteral("0"));
    Click(page->CalculateButton());
    EXPECT_EQ(page->ResultEdit()->text(), QStringLiteral("--"));

    // Reset brings back both server rates, including the cash rate just overwritten with 0.
    Click(page->ResetButton());
    EXPECT_EQ(page->RateEdit()->GetWindowText(), QStringLiteral("3.65"));
    EXPECT_EQ(page->CashRateEdit()->GetWindowText(), QStringLiteral("90.00"));
    EXPECT_EQ(page->InterestEdit()->text(), QStringLiteral("0.00"));

    QTest::mouseClick(page->MethodLink(), Qt::LeftButton);
    // The count of 1 also shows that none of the calculations above, the one with "--" included,
    // opened a box.
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("应计利息：自本债权初始登记日起算至今日止，按年单利率计算。"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("提示"));
}

// A rate that belongs to the claim outranks the server's. The dialog is reused afterwards, so the
// lock must not stay on for the next opening.
TEST(MarketValueCalculator, AHandedOverRateStaysReadOnlyUntilTheFrameOpensTheCalculator)
{
    CCalculatorTabDlg dlg;
    CCrdCashCalculatorInterestDlg* page = dlg.InterestPage();
    dlg.SetPreset(1, QStringLiteral("10000"), QString(), Today(-100), QStringLiteral("7.30"));
    dlg.show();
    Pump(10);
    EXPECT_TRUE(page->RateGiven());
    EXPECT_TRUE(page->RateEdit()->isReadOnly());
    // The reply carries both rates, but only the cash rate is taken; 3.65 must not replace the
    // 7.30 of the claim.
    PostRates(page, "3.65", "90");
    EXPECT_EQ(page->RateEdit()->GetWindowText(), QStringLiteral("7.30"));
    EXPECT_EQ(page->CashRateEdit()->GetWindowText(), QStringLiteral("90.00"));
    // Reset goes back to the rate handed over, not to the last one from the server.
    Click(page->ResetButton());
    EXPECT_EQ(page->RateEdit()->GetWindowText(), QStringLiteral("7.30"));
    dlg.hide();

    // Opened from the main frame later: page 0, no claim; the interest page takes the
    // server's rate again once shown.
    dlg.SetPreset(0, QString(), QString(), QString(), QString());
    dlg.show();
    Pump(10);
    EXPECT_EQ(dlg.Tabs()->GetCurSel(), 0);
    dlg.Tabs()->SetCurSel(1); // as a click on the tab
    EXPECT_FALSE(page->RateGiven());
    EXPECT_FALSE(page->RateEdit()->isReadOnly());
    // The same reply that left the rate alone while it was given now fills it, which shows that
    // the lock is really gone.
    PostRates(page, "3.65", "90");
    EXPECT_EQ(page->RateEdit()->GetWindowText(), QStringLiteral("3.65"));
}

// ---------------------------------------------------------------- Enter

TEST(MarketEnterKey, MovesTheFocusAndNeverCalculatesOrCloses)
{
    BoxRecorder boxes;
    CDlgCalc::Holding holding;
    holding.set_holdamount("1000");
    holding.set_remainingdays("360");
    holding.set_annualrate("1");
    CDlgCalc dlg(nullptr, holding);
    dlg.show();
    // Qt gives keyboard focus only inside the active window, so the window is activated before
    // setFocus(). Pump then lets the focus change take effect.
    QApplication::setActiveWindow(&dlg);
    dlg.YieldEdit()->setFocus();
    Pump(10);
    // 100 % over 360 days uses up the value of 1000, so a calculation would open a box. That makes
    // an unwanted press of the button visible.
    dlg.YieldEdit()->SetWindowText(QStringLiteral("100"));
    QTest::keyClick(dlg.YieldEdit(), Qt::Key_Return);
    Pump(10);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_NE(QApplication::focusWidget(), dlg.YieldEdit());
    EXPECT_EQ(boxes.count(), 0u); // "计算" was not pressed (it would explain the yield)

    // Through the date pickers of a yield page, one field at a time.
    auto page = ShowPage<CDlgCalValue>();
    // The page stands alone here, outside its tab dialog, so the test installs the key handling on
    // it. The dialog above is given none by the test.
    EnterMovesFocus::Install(page.get());
    QApplication::setActiveWindow(page.get());
    page->AmountEdit()->setFocus();
    Pump(10);
    // Key_Enter is the key of the number pad and Key_Return the main one; both must move the
    // focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    // The focus may be on the picker or on a field inside it, and either counts as having arrived.
    // One key press must leave the whole picker, as the next step expects the other date.
    EXPECT_TRUE(page->DuePicker()->hasFocus() || page->DuePicker()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(
        page->PurchasePicker()->hasFocus() || page->PurchasePicker()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), page->RestDaysEdit());
}

// ---------------------------------------------------------------- screenshots

TEST(MarketScreenshots, EveryCalculatorPage)
{
    CCalculatorTabDlg calc;
    calc.SetPreset(0, QStringLiteral("10000"), Today(73), QString(), QString());
    calc.show();
    Pump(10);
    PostRates(calc.PlainPage(), "10", "90");
    QImage shot = Screenshot(&calc, QStringLiteral("market_value_calculator_plain"));
    EXPECT_GE(shot.width(), 600);
    calc.hide();
    // The same dialog is hidden, given a new preset and shown again, so this picture also goes
    // through the change from page 0 to page 1.
    calc.SetPreset(1, QStringLiteral("10000"), QString(), Today(-100), QString());
    calc.show();
    Pump(10);
    PostRates(calc.InterestPage(), "3.65", "90");
    Screenshot(&calc, QStringLiteral("market_value_calculator_interest"));

    auto value = ShowPage<CDlgCalValue>(MakeClaim(QStringLiteral("10000"), QStringLiteral("90"), Today(90)));
    Screenshot(value.get(), QStringLiteral("market_yield_purchase"));
    auto sale = ShowPage<CDlgOutProfit>();
    Screenshot(sale.get(), QStringLiteral("market_yield_sale"));
    auto hold = ShowPage<CDlgHoldProfit>();
    Screenshot(hold.get(), QStringLiteral("market_yield_holding"));
    auto back = ShowPage<CDlgBackDayProfit>(MakeClaim(QStringLiteral("10000"), QStringLiteral("90"), Today(90)));
    Screenshot(back.get(), QStringLiteral("market_yield_due"));
    // The text promises a year of 360 days, which is the basis of the yields expected above. A
    // change to the day count has to change this text too.
    EXPECT_EQ(back->ExplanationText()->text(),
        QStringLiteral("1.收益率为预期年化收益率，每年按360天计算。\n\n2.计算结果仅作参考，不构成任何投资建议。"));

    CDlgCalc::Holding holding;
    holding.set_crdcode("CRD-2019-0001");
    holding.set_holdamount("10000");
    holding.set_backbuydate("2030-01-01");
    holding.set_remainingdays("90");
    holding.set_annualrate("8");
    CDlgCalc dlg(nullptr, holding);
    Screenshot(&dlg, QStringLiteral("market_claim_value"));
}

} // namespace calculatorstest
