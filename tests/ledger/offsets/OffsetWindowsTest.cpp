// The offset rules without a window, and the offset windows on their own: the
// confirmation state of every kind of offset, the detail lists with their accrued
// interest, and screenshots.
#include "ledger/ConfirmTestSupport.h"
#include "support/AccessibleNames.h"
#include "OffsetTestSupport.h"

#include "app/AppPaths.h"
#include "app/CclaimdeskApp.h"
#include "ledger/offsets/CCrdOffSetConfirmDlg.h"
#include "ledger/offsets/CCrdOffsetRecordDlg.h"
#include "ledger/offsets/OffsetRules.h"
#include "ui/CHyperLink2.h"
#include "ui/CMyListCtrl.h"
#include "ui/TextLimit.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace offsetwindowstest {

using namespace offsettest;

// The comparison is strict: an amount equal to the threshold needs no signature, one cent more
// does. The threshold's text length counts as well as its value, so "5" asks for no signature even
// at 1000.01, while "10" does at 10.0000001. An amount of "1,000.01" is read as 1 and stays below
// 1000.00.
TEST(OffsetRules, SignatureOnlyAboveANonNegativeThresholdOfTwoCharactersOrMore)
{
    const struct {
        const char* threshold;
        const char* amount;
        bool sign;
    } cases[] = {
        { "1000", "1000.00", false },
        { "1000", "1000.01", true },
        { "1000", "999.99", false },
        { "1000.00", "1,000.01", false }, // atof stops at the ','
        { "-1", "99999999.99", false }, // a negative threshold switches the rule off
        { "-0.5", "1", false },
        { "", "1000.01", false },
        { "5", "1000.01", false }, // one character: never
        { "10", "10.0000001", true }, // exact, no float margin
        { "0.00", "0.01", true },
        { "abc", "0.01", true }, // not a number reads as 0 (atof): every amount is signed
        { "1000", "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(OffsetNeedsSignature(c.threshold, c.amount), c.sign) << c.threshold << " / " << c.amount;
}

// Interest is the offset's total minus the row's own amount, shown with two decimals and grouped
// thousands. A row above the total gives a negative result, and a half cent rounds away from zero:
// 100 - 100.005 = -0.005, shown as -0.01. Empty amounts count as zero.
TEST(OffsetRules, AccruedInterestIsTheTotalLessTheRowExactly)
{
    const struct {
        const char* total;
        const char* row;
        const char* shown;
    } cases[] = {
        { "1000.00", "950.50", "49.50" },
        { "1000.00", "1000.00", "0.00" },
        { "1234567.89", "0.01", "1,234,567.88" },
        { "0.3", "0.1", "0.20" }, // binary floats would need rounding here
        { "100", "100.005", "-0.01" },
        { "", "", "0.00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccruedInterestText(c.total, c.row), QString::fromUtf8(c.shown)) << c.total << " - " << c.row;
}

// The ids become part of a file name, so an empty id, ".." or one holding either kind of slash
// gives a result that tests false instead of a name. Otherwise a separator in an id could make the
// name point into another directory.
TEST(OffsetRules, DocumentNamesOnlyFromPlainNames)
{
    EXPECT_EQ(OffsetContractFileName(QStringLiteral("5501")), QStringLiteral("2-5501.pdf"));
    EXPECT_EQ(OffsetProofFileName(QStringLiteral("5501"), QStringLiteral("1042")), QStringLiteral("6-5501-1042.pdf"));
    for (const QString& bad : { QString(), QStringLiteral(".."), QStringLiteral("a/b"), QStringLiteral("a\\b") }) {
        EXPECT_FALSE(OffsetContractFileName(bad)) << bad.toStdString();
        EXPECT_FALSE(OffsetProofFileName(bad, QStringLiteral("1042"))) << bad.toStdString();
        // The proof name is built from two ids, and a bad second one is refused even when the
        // first is good.
        EXPECT_FALSE(OffsetProofFileName(QStringLiteral("5501"), bad)) << bad.toStdString();
    }
}

// The same builder serves refusals and agreements. A refusal carries its reason and no signature
// fields; an agreement carries an empty reason, plus the signature fields when the answer has
// them.
TEST(OffsetRules, AnswerRequestCarriesTheSessionAndOnlyTheAnswersOwnFields)
{
    const auto offset = SampleOffset();
    OffsetAnswer refuse;
    refuse.agree = false;
    // The blanks around the reason must be gone from the request, while its GBK text arrives
    // unchanged.
    refuse.reason = "  " + Utf8ToGbk("金额有误") + " ";
    // Set although the answer is a refusal, to show that the builder goes by the answer and not by
    // which fields happen to be filled.
    refuse.signature = "ignored";
    auto req = BuildOffsetAnswerRequest(offset, "1042", "C20190001", Utf8ToGbk("张三"), refuse);
    const auto& b = req.offsetconfirmsignlist();
    EXPECT_EQ(b.id(), "7001");
    EXPECT_EQ(b.offsetregid(), "5501");
    EXPECT_EQ(b.custid(), "1042");
    EXPECT_EQ(b.custno(), "C20190001");
    EXPECT_EQ(FromGbk(b.custname()), QStringLiteral("张三"));
    EXPECT_EQ(b.ispass(), "2");
    EXPECT_EQ(FromGbk(b.refusereason()), QStringLiteral("金额有误"));
    EXPECT_FALSE(b.has_cfcadn() || b.has_msg() || b.has_signedmsg());

    // agree is left at its default here, and the "1" expected below relies on that default being
    // true.
    OffsetAnswer agree;
    agree.reason = "x";
    req = BuildOffsetAnswerRequest(offset, "1042", "C20190001", "", agree);
    EXPECT_EQ(req.offsetconfirmsignlist().ispass(), "1");
    // The reason "x" is dropped, yet the field itself is present and empty, which protobuf
    // presence keeps distinct from a field that was not set.
    EXPECT_TRUE(req.offsetconfirmsignlist().has_refusereason());
    EXPECT_EQ(req.offsetconfirmsignlist().refusereason(), "");
    EXPECT_FALSE(req.offsetconfirmsignlist().has_signedmsg());
    agree.certificate = "CN=x";
    // These two bytes are not valid UTF-8, so the comparison below also shows that the signed text
    // reaches the request byte for byte, with no conversion on the way.
    agree.signedText = "<html>\xb5\xd6</html>";
    agree.signature = "c2ln";
    req = BuildOffsetAnswerRequest(offset, "1042", "C20190001", "", agree);
    EXPECT_EQ(req.offsetconfirmsignlist().cfcadn(), "CN=x");
    EXPECT_EQ(req.offsetconfirmsignlist().msg(), "<html>\xb5\xd6</html>");
    EXPECT_EQ(req.offsetconfirmsignlist().signedmsg(), "c2ln");
}

namespace {

// An application object with the default skin, as the client has while windows show.
void EnsureApp()
{
    // Function statics are destroyed in reverse order of construction, so with the directory
    // declared first, the application is gone before its directory is removed.
    static QTemporaryDir data;
    static std::unique_ptr<CclaimdeskApp> app;
    if (app)
        return;
    // Must come before the application is constructed, so that any path its constructor asks for
    // already lies in the temporary directory.
    AppPaths::SetOverride(data.path(), data.path());
    app = std::make_unique<CclaimdeskApp>();
    app->m_nAppLook = 215;
}

// One row of the state table: the fields up to deadline go into the reply, the rest is what the
// window must then show. For result, nullptr and "" differ: "closed, unknown reason" expects the
// label visible but empty.
struct StateCase {
    const char* name;
    const char* state;
    const char* pass;
    const char* closeType;
    const char* closeReason;
    const char* deadline;
    bool answerable; // the answer controls and 确定 shown
    const char* hint; // text of 1038 when shown, nullptr when hidden
    const char* result; // text of 1056 when shown, nullptr when hidden
    bool reason; // the refusal reason shown read-only
};

} // namespace

// The contract state is looked at first, then the answer, then the deadline. State "1" with answer
// "0" is answerable through the whole deadline day, so 23:59:59 on the 15th still counts, while
// the 14th has expired; a deadline that is no date does not expire. Unknown states and unknown
// answers behave as pending. In state "3" the close type and reason pick the text instead of the
// answer.
TEST(OffsetWindows, ConfirmationStateOfEveryKindOfOffset)
{
    EnsureApp();
    // Today is 2024-03-15 for the deadline.
    CCrdOffSetConfirmDlg::SetClock([] { return QDate(2024, 3, 15); });
    const char* hint = "请您在核对债权债务信息无误后，再进行确认！";
    const char* heading = "已处理，确认结果如下：";
    const char* closedTimeout = "该抵销因客户不同意或超时未确认，\n \n已经过期关闭，抵销未生效！\n";
    const StateCase cases[] = {
        { "pending, deadline today", "1", "0", "", "", "2024-03-15", true, hint, nullptr, false },
        { "pending, deadline later today", "1", "0", "", "", "2024-03-15 23:59:59", true, hint, nullptr, false },
        { "pending, deadline yesterday", "1", "0", "", "", "2024-03-14", false, hint,
            "该抵销超时未确认，已经过期，抵销未生效！", false },
        { "deadline not a date", "1", "0", "", "", "tomorrow", true, hint, nullptr, false },
        { "agreed", "1", "1", "", "", "2024-03-20", false, heading, "核对无误，同意抵销", false },
        { "refused", "1", "2", "", "", "2024-03-20", false, heading, "不同意抵销", true },
        { "unknown answer", "1", "9", "", "", "2024-03-20", true, hint, nullptr, false },
        { "in effect", "2", "1", "", "", "2024-03-20", false, heading, "核对无误，同意抵销", false },
        { "closed, refused", "3", "2", "1", "1", "2024-03-20", false, heading, closedTimeout, false },
        { "closed, timed out", "3", "0", "1", "2", "2024-03-20", false, heading, closedTimeout, false },
        { "closed by type 2", "3", "0", "2", "", "2024-03-20", false, heading, closedTimeout, false },
        { "closed, other reason", "3", "0", "1", "3", "2024-03-20", false, heading,
            "该抵销因其他原因被关闭，抵销未生效！", false },
        { "closed, unknown reason", "3", "0", "1", "7", "2024-03-20", false, heading, "", false },
        { "unknown state", "4", "0", "", "", "2024-03-20", true, hint, nullptr, false },
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto offset = SampleOffset();
        offset.set_contractstate(c.state);
        offset.set_ispass(c.pass);
        offset.set_closetype(c.closeType);
        offset.set_closereason(c.closeReason);
        offset.set_signexpiretime(c.deadline);
        // Filled in for every case, so that the cases expecting no reason show it is hidden by
        // state and not merely for lack of text.
        offset.set_refusereason(Utf8ToGbk("抵销数额与账面不符"));
        // The window starts from the plain pending sample, so whatever differs afterwards comes
        // from the reply given to FillDetail.
        CCrdOffSetConfirmDlg dlg(SampleOffset());
        // The default of two rows matters: a reply with a single row fills the header but leaves
        // the answer controls as they were.
        dlg.FillDetail(DetailReply(offset));
        // The dialog is not shown here, so isVisible() would be false throughout; isVisibleTo()
        // tells whether the control would appear if the dialog did.
        EXPECT_EQ(dlg.OkButton()->isVisibleTo(&dlg), c.answerable);
        EXPECT_EQ(dlg.OkButton()->isEnabled(), c.answerable);
        EXPECT_EQ(dlg.AgreeRadio()->isVisibleTo(&dlg), c.answerable);
        // Agree stays selected even for a refused offset, where the radio button is hidden and the
        // result label carries the answer.
        EXPECT_EQ(dlg.AgreeRadio()->isChecked(), true);
        EXPECT_EQ(dlg.ReadCheck()->isVisibleTo(&dlg), c.answerable);
        EXPECT_EQ(dlg.HintLabel()->isVisibleTo(&dlg), c.hint != nullptr);
        if (c.hint) {
            EXPECT_EQ(dlg.HintLabel()->text(), QString::fromUtf8(c.hint));
        }
        EXPECT_EQ(dlg.ResultLabel()->isVisibleTo(&dlg), c.result != nullptr);
        if (c.result) {
            EXPECT_EQ(dlg.ResultLabel()->text(), QString::fromUtf8(c.result));
        }
        EXPECT_EQ(dlg.ReasonEdit()->isVisibleTo(&dlg), c.reason);
        if (c.reason) {
            EXPECT_EQ(dlg.ReasonLabel()->text(), QStringLiteral("不同意的原因:"));
            EXPECT_EQ(dlg.ReasonEdit()->toPlainText(), QStringLiteral("抵销数额与账面不符"));
            EXPECT_FALSE(dlg.ReasonEdit()->isEnabled());
        }
    }
    // The clock is shared by all windows of this class, so it has to be reset or later tests would
    // go on running on 2024-03-15.
    CCrdOffSetConfirmDlg::SetClock(nullptr);
}

// Feeds one window with replies of zero, one, two and three rows in turn, so each step also checks
// or pictures what the previous state leaves behind.
TEST(OffsetWindows, DetailFillsHeaderAndListWithAccruedInterest)
{
    EnsureApp();
    CCrdOffSetConfirmDlg::SetClock([] { return QDate(2024, 3, 15); });
    const auto offset = SampleOffset();
    CCrdOffSetConfirmDlg dlg(offset);
    // No detail record: nothing at all.
    pb::MyOffSetConfirmDetailMsg_Response empty;
    *empty.mutable_offsetconfirmlist() = offset;
    dlg.FillDetail(empty);
    EXPECT_TRUE(dlg.Field(1009)->text().isEmpty());

    // One record: the header only; the answer controls stay as they started.
    dlg.OnDisagree();
    auto closed = offset;
    // With two rows, state "2" would hide the answer controls; with one row they must remain, and
    // so must the choice of disagree made just before.
    closed.set_contractstate("2");
    dlg.FillDetail(DetailReply(closed, 1));
    EXPECT_EQ(dlg.Field(1009)->text(), QStringLiteral("DX20240315001"));
    EXPECT_EQ(dlg.Field(1027)->text(), QStringLiteral("DXHT-2024-0315"));
    EXPECT_EQ(dlg.Field(1332)->text(), QStringLiteral("1,000.00"));
    EXPECT_EQ(dlg.Field(1333)->text(), QStringLiteral("2024-03-20"));
    // The state text is shown as sent: the reply's state is now "2", but its name was left
    // unchanged.
    EXPECT_EQ(dlg.Field(1336)->text(), QStringLiteral("待确认"));
    EXPECT_EQ(
        dlg.SummaryEdit()->toPlainText(), QStringLiteral("三方闭环抵销：上海示范贸易、杭州远山机械、苏州东湖材料"));
    EXPECT_EQ(dlg.DetailList()->GetItemCount(), 0);
    EXPECT_TRUE(dlg.OkButton()->isVisibleTo(&dlg));
    EXPECT_TRUE(dlg.DisagreeRadio()->isChecked());

    // Two records: the list, with the interest of each row.
    dlg.OnAgree();
    dlg.FillDetail(DetailReply(offset, 2));
    // An assertion, because the cell checks below need both rows to exist.
    ASSERT_EQ(dlg.DetailList()->GetItemCount(), 2);
    const QStringList row0 { "1", "上海示范贸易有限公司", "杭州远山机械制造有限公司", "950.50", "49.50",
        "2024-01-05签订的购销合同", "2024-06-30", "ZQ202401050001" };
    // The expected values start at list column 1, hence c + 1: the amount 950.50 is in column 4
    // and its interest, 1000.00 - 950.50 = 49.50, in column 5.
    for (int c = 0; c < row0.size(); ++c)
        EXPECT_EQ(dlg.DetailList()->GetItemText(0, c + 1), row0[c]) << c;
    EXPECT_EQ(dlg.DetailList()->GetItemText(1, 4), QStringLiteral("1,000.00"));
    EXPECT_EQ(dlg.DetailList()->GetItemText(1, 5), QStringLiteral("0.00"));
    EXPECT_TRUE(dlg.OkButton()->isEnabled());

    // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
    // controls that lack an accessible name.
    EXPECT_EQ(qvtest::UnnamedControls(&dlg), QStringList());
    dlg.resize(1000, 680);
    qvtest::SaveShot(&dlg, QStringLiteral("ledger_offset_confirm_dlg"));
    dlg.OnDisagree();
    // The reason's limit counts GBK bytes, as every limited edit does.
    EXPECT_EQ(TextByteLimit(dlg.ReasonEdit()), CCrdOffSetConfirmDlg::kReasonLimit);
    dlg.ReasonEdit()->setPlainText(QStringLiteral("抵销数额与账面不符"));
    qvtest::SaveShot(&dlg, QStringLiteral("ledger_offset_confirm_dlg_disagree"));
    auto refused = offset;
    refused.set_contractstate("3");
    refused.set_closetype("1");
    refused.set_closereason("1");
    // Moves the same window from answering to closed. Nothing is checked after this; the
    // screenshot is the only output.
    dlg.FillDetail(DetailReply(refused, 3));
    qvtest::SaveShot(&dlg, QStringLiteral("ledger_offset_confirm_dlg_closed"));
    CCrdOffSetConfirmDlg::SetClock(nullptr);
}

// The window is opened with the record's id, but the downloads depend on the registration id,
// which arrives only with FillDetail. Until then both links are disabled and both download calls
// return false.
TEST(OffsetWindows, RecordWindowFillsAndKeepsItsKeys)
{
    CCrdOffsetRecordDlg dlg(QStringLiteral("3301"));
    EXPECT_FALSE(dlg.ContractLink()->isEnabled());
    EXPECT_FALSE(dlg.ProofLink()->isEnabled());
    EXPECT_FALSE(dlg.DownloadContract()) << "no registration id yet";
    EXPECT_FALSE(dlg.DownloadProofVoucher());

    // Without a record: empty fields, "--" as the amount, links still inert.
    dlg.FillDetail(pb::OffSetRecordInfo_Response());
    EXPECT_EQ(dlg.Field(1332)->text(), QStringLiteral("--"));
    EXPECT_FALSE(dlg.ContractLink()->isEnabled());

    dlg.FillDetail(RecordDetail());
    // The control numbers do not mean the same as in the confirmation window: here 1027 holds the
    // offset number and 1333 the contract number, while there 1027 is the contract number and 1333
    // the deadline.
    EXPECT_EQ(dlg.Field(1027)->text(), QStringLiteral("DX20240301009"));
    EXPECT_EQ(dlg.Field(1333)->text(), QStringLiteral("DXHT-2024-0301"));
    EXPECT_EQ(dlg.Field(1332)->text(), QStringLiteral("12,345.60"));
    EXPECT_EQ(dlg.Field(1038)->text(), QStringLiteral("2024-03-05 16:20:00"));
    EXPECT_EQ(dlg.RemarkEdit()->toPlainText(), QStringLiteral("三方闭环抵销已生效"));
    EXPECT_EQ(dlg.RegistrationId(), QStringLiteral("5501"));
    EXPECT_TRUE(dlg.ContractLink()->isEnabled());
    ASSERT_EQ(dlg.ClaimList()->GetItemCount(), 2);
    EXPECT_EQ(dlg.ClaimList()->GetItemText(0, 4), QStringLiteral("3,000.50"));
    // The claim's source flag travels in column 8, which is filled but hidden from the user, so
    // adding or moving columns must keep this index in step.
    EXPECT_EQ(dlg.ClaimList()->GetItemText(1, 8), QStringLiteral("2"));
    EXPECT_TRUE(dlg.ClaimList()->isColumnHidden(8));

    // The key and close checks below rely on isVisible(), which is true only once the window has
    // really been shown.
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // QDialog by default closes on Escape and lets Enter press a default button; this window has
    // to stay open on all three keys.
    for (int key : { Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter }) {
        QTest::keyClick(&dlg, Qt::Key(key));
        EXPECT_TRUE(dlg.isVisible()) << key;
    }
    qvtest::SaveShot(&dlg, QStringLiteral("ledger_offset_record_dlg"), qvtest::ShotSize::FitContents);
    EXPECT_EQ(qvtest::UnnamedControls(&dlg), QStringList());
    dlg.CloseButton()->click();
    EXPECT_FALSE(dlg.isVisible());
    // Closing through the button ends the dialog as accepted, not rejected, which is what a caller
    // reading the result gets.
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

} // namespace offsetwindowstest
