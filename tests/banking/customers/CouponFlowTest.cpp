// The merchant's coupons against the loopback peer: the coupon group for merchants only,
// the list request and its refusals of edit and void, voiding, editing and saving a
// coupon with today fixed, the usage list with its filter, totals and the merchant's
// remark, and the comments view that a test makes.
#include "market/MarketTestSupport.h"
#include "market/PeerFrameEnv.h"

#include "banking/BankingArea.h"
#include "banking/customers/CMerchBz.h"
#include "banking/customers/CViewVocherLook.h"
#include "banking/customers/CViewVoucherEvaluation.h"
#include "banking/customers/CViewVoucherFinancial.h"
#include "banking/customers/CVoucherIssue.h"
#include "banking/customers/CVoucherissueLook.h"
#include "frame/CNavigationBar.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "support/BoxRecorder.h"
#include "support/PushAndWait.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CMyListCtrl.h"

#include "CustCoupons.pb.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace couponflowtest {

namespace pb = com::quorvel::tc::common::buff;
using peerframe::Pump;
using peerframe::PumpUntil;

namespace {

// Each test gets a fresh Env that holds both the client and its loopback peer. A test sets canned
// replies on the peer first, then shows a view, since showing it already sends the first query. It
// reads the request back with waitForFrame and Request, then pumps the event loop until the view
// has taken in the answer. Pumping has to come before any check of cells or labels, because a
// request reaching the peer says nothing yet about the reply.
struct Coupons : ::testing::Test {
    void SetUp() override { Start(true); }
    // Kept apart from SetUp so that a test can start a second session as the other kind of user.
    // The last callback sets the merchant flag in the login response, which decides whether the
    // coupon group is offered. The function returns void because ASSERT_TRUE needs that.
    void Start(bool merchant)
    {
        env = std::make_unique<peerframe::Env>();
        ASSERT_TRUE(
            env->Start([](CclaimdeskApp&) { RegisterBankingReplies(); }, [](CclaimdeskApp&) { RegisterBankingArea(); },
                [merchant](CclaimdeskApp& a) { a.m_loginResponse.set_ismerchant(merchant ? 1 : 0); }));
    }
    // The clock is static and outlives the fixture. Handing back an empty function here keeps a
    // day fixed by one test out of the next, even when the test stopped early at an ASSERT.
    void TearDown() override { CVoucherIssue::SetClock({}); }
    // Switches the frame by command number, then looks the view up by its class, so the command
    // and V must belong together. Callers assert the pointer before they use it.
    template <class V> V* Show(int command)
    {
        env->Frame()->OnSwitchView(command);
        return env->App().GetViewOfClass<V>();
    }
    // A missing frame is recorded as a failure and yields a default message, so the caller's field
    // checks still run without touching an empty optional. EXPECT is used because a function that
    // returns a value cannot hold an ASSERT. R appears only in the return type and has to be named
    // at the call.
    template <class R> static R Request(const std::optional<TestPeer::Frame>& frame)
    {
        R r;
        EXPECT_TRUE(frame.has_value());
        if (frame) {
            EXPECT_TRUE(r.ParseFromString(frame->payload));
        }
        return r;
    }
    // Sends a message from the peer that the client may not have asked for, then runs the event
    // loop a little longer so that work queued by the handler is done before the caller checks.
    void Push(std::uint32_t code, const google::protobuf::Message& m)
    {
        ASSERT_TRUE(qvtest::PushAndWait(env->peer, code, m.SerializeAsString()));
        Pump(20);
    }
    TestPeer& Peer() { return env->peer; }
    // A pointer, so that a test can end one session and begin another. Assigning in Start builds
    // the new Env before the old one is released, so a test that restarts resets this first.
    std::unique_ptr<peerframe::Env> env;
};

// Three coupons that differ only in id, state and review state, so a different outcome between
// rows comes from those values. The tests address them by position: row 0 is id 5, row 1 is id 6
// and row 2 is id 7.
pb::QueryMerchantCouponsInfoMsg::Response CouponList()
{
    pb::QueryMerchantCouponsInfoMsg::Response r;
    r.mutable_responsemsg()->set_rescode(0);
    r.mutable_pageinfo()->set_total(3);
    auto add = [&](const char* id, const char* state, const char* audit) {
        auto* c = r.add_configlist();
        c->set_id(id);
        c->set_couponsno(std::string("Q-") + id);
        c->set_facevalue("10");
        c->set_totalnum("100");
        c->set_minuseamount("50.5");
        // Chinese text travels as GBK while the source literals are UTF-8, so it is converted on
        // the way in and converted back with GbkToUtf8 when a request is checked.
        c->set_usecondition(Utf8ToGbk("满50.5元可用"));
        c->set_usestartdate("2024-05-12");
        c->set_useenddate("2024-06-12");
        c->set_takeopendate("2024-05-12");
        c->set_takedate("2024-06-01");
        c->set_bkcolor("3");
        c->set_createdate("2024-05-01 10:00:00");
        c->set_state(state);
        c->set_auditstate(audit);
        c->set_takenum("4");
        c->set_usenum("1");
    };
    add("5", "1", "0"); // submitted, not reviewed
    add("6", "0", "2"); // saved and approved at once
    add("7", "0", "9"); // saved, unknown review
    return r;
}

// A bare success. Voiding (13073) and saving (13072) share the response type of the list, so one
// helper serves both.
pb::QueryMerchantCouponsInfoMsg::Response Ok()
{
    pb::QueryMerchantCouponsInfoMsg::Response r;
    r.mutable_responsemsg()->set_rescode(0);
    return r;
}

} // namespace

// Both directions are checked: the caption found for a merchant shows that the text searched for
// is right, so its absence in the second session is down to the flag.
TEST_F(Coupons, OnlyMerchantsSeeTheCouponGroup)
{
    EXPECT_TRUE(env->Frame()->NavigationBar()->TabCaptions().contains(QStringLiteral("优惠券")));
    env.reset();
    Start(false);
    EXPECT_FALSE(env->Frame()->NavigationBar()->TabCaptions().contains(QStringLiteral("优惠券")));
}

// Each row has its part: row 0 is submitted but not reviewed, so it can be voided but not edited;
// row 1 is approved, so voiding is refused; row 2 serves the details sheet.
TEST_F(Coupons, TheListRefusesEditingASubmittedCouponAndVoidsIt)
{
    qvtest::BoxRecorder boxes;
    Peer().setReply(kQueryMerchantCouponsInfo_13071, CouponList().SerializeAsString());
    auto* view = Show<CViewVocherLook>(2829);
    ASSERT_TRUE(view);
    // Untouched filters go out as "-1" for both states and as empty dates, with 12 rows to a page.
    auto list = Request<pb::QueryMerchantCouponsInfoMsg::Request>(Peer().waitForFrame(kQueryMerchantCouponsInfo_13071));
    EXPECT_EQ(list.merchantcustid(), "1042");
    EXPECT_EQ(list.audstats(), "-1");
    EXPECT_EQ(list.substate(), "-1");
    EXPECT_EQ(list.startdate(), "");
    EXPECT_EQ(list.enddate(), "");
    EXPECT_EQ(list.showcount(), 12);
    EXPECT_EQ(list.currentpage(), 1);
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 3; }));
    // Cell checks count from the first data column, so they hold whatever columns the list puts in
    // front.
    const int first = view->FirstDataColumn();
    EXPECT_EQ(view->List()->GetItemText(0, first + 4), QStringLiteral("已提交"));
    EXPECT_EQ(view->List()->GetItemText(0, first + 5), QStringLiteral("2024-05-12  至  2024-06-12"));
    // Review value 9 has no caption, and the cell stays empty instead of showing the raw number.
    EXPECT_EQ(view->List()->GetItemText(2, first + 6), QString()); // unknown review state
    env->Shot(QStringLiteral("banking_coupon_list"));

    view->List()->SelectRow(0);
    view->EditButton()->click();
    EXPECT_EQ(boxes.last().text, QStringLiteral("已提交的优惠券不能再编辑！"));
    // The dialog object exists before it is ever opened, so the refusal is checked by visibility
    // and not by a null pointer.
    EXPECT_FALSE(view->IssueDialog()->isVisible());
    view->List()->SelectRow(1);
    view->VoidButton()->click();
    EXPECT_EQ(boxes.last().text, QStringLiteral("已通过审核的优惠券不能作废！"));

    // Dropping the earlier frames makes the 13071 awaited below the refresh after the void, not
    // the query from opening the view.
    Peer().clearFrames();
    Peer().setReply(kQueryMerchantCouponsInfo_13073, Ok().SerializeAsString());
    view->List()->SelectRow(0);
    // No answer is set for the question, and the request still goes out; a test that wants No has
    // to say so with SetNextAnswer before the click.
    view->VoidButton()->click();
    EXPECT_EQ(boxes.last().text, QStringLiteral("确定作废该优惠券？"));
    auto voided
        = Request<pb::QueryMerchantCouponsInfoMsg::Request>(Peer().waitForFrame(kQueryMerchantCouponsInfo_13073));
    EXPECT_EQ(voided.merchantcouponsmodel().id(), "5");
    ASSERT_TRUE(PumpUntil([&] { return boxes.has(QStringLiteral("作废优惠券成功！")); }));
    EXPECT_EQ(boxes.last().icon, QMessageBox::Information);
    ASSERT_TRUE(Peer().waitForFrame(kQueryMerchantCouponsInfo_13071).has_value());

    // A start date after the end date asks nothing.
    Peer().clearFrames();
    view->StartDate()->SetChecked(true);
    view->EndDate()->SetChecked(true);
    // The range is reversed by one day, 2 May to 1 May, with both dates ticked so that they take
    // part in the query.
    view->StartDate()->SetDateTime(QDateTime(QDate(2024, 5, 2), QTime(1, 0)));
    view->EndDate()->SetDateTime(QDateTime(QDate(2024, 5, 1), QTime(1, 0)));
    view->QueryButton()->click();
    EXPECT_EQ(boxes.last().text, QStringLiteral("开始时间不能大于结束时间！"));
    EXPECT_EQ(Peer().frameCount(kQueryMerchantCouponsInfo_13071), 0u);

    // Enter with the focus in the list queries too (once the busy window of the last
    // query has gone: it holds the keys back).
    ASSERT_TRUE(env->WaitIdle());
    // Unticking both dates lifts the reversed range, which would otherwise stop this query as
    // well.
    view->StartDate()->SetChecked(false);
    view->EndDate()->SetChecked(false);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key straight to the list and returns when it is handled, so the test
    // does not depend on the window being active.
    QApplication::sendEvent(view->List(), &enter);
    EXPECT_TRUE(Peer().waitForFrame(kQueryMerchantCouponsInfo_13071).has_value());

    // The details sheet of any coupon.
    view->List()->SelectRow(2);
    view->ViewButton()->click();
    ASSERT_TRUE(view->LookDialog()->isVisible());
    EXPECT_EQ(view->LookDialog()->Fields()->CouponNo()->text(), QStringLiteral("Q-7"));
    // The template number comes from the coupon's bkcolor, "3" in the canned list.
    EXPECT_EQ(view->LookDialog()->Fields()->TemplateId(), 3);
    markettest::Screenshot(view->LookDialog(), QStringLiteral("banking_coupon_details"));
    view->LookDialog()->reject();
}

TEST_F(Coupons, EditingASavedCouponSavesItWithTodayFixed)
{
    qvtest::BoxRecorder boxes;
    // Fixed before the view is shown, so the dates a new coupon starts with are known: 10 May 2024
    // puts the end of use at 10 June, whatever day the test runs.
    CVoucherIssue::SetClock([] { return QDateTime(QDate(2024, 5, 10), QTime(9, 30)); });
    Peer().setReply(kQueryMerchantCouponsInfo_13071, CouponList().SerializeAsString());
    auto* view = Show<CViewVocherLook>(2829);
    ASSERT_TRUE(view);
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 3; }));

    // A new coupon: "to" pickers a month ahead, 提交 disabled.
    view->IssueButton()->click();
    CVoucherIssue* dlg = view->IssueDialog();
    ASSERT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->Fields()->UseEnd()->date(), QDate(2024, 6, 10));
    EXPECT_FALSE(dlg->SubmitButton()->isEnabled());
    dlg->Fields()->FaceValue()->setText(QStringLiteral("20"));
    // The limit itself is refused: the amount has to be greater than 0.01. The face value is
    // filled in so that the minimum spend is what the save stops at.
    dlg->Fields()->MinSpend()->setText(QStringLiteral("0.01"));
    dlg->SaveButton()->click();
    EXPECT_EQ(boxes.last().text, QStringLiteral("最低消费金额请输入大于0.01的数值！"));
    // Rejecting only hides the dialog. The view uses the same object for editing, so dlg stays
    // valid below.
    dlg->reject();

    // Row 2 has state "0", saved but not submitted, so it may be edited. Its number is fixed, and
    // submitting is open to it, unlike a coupon that was never saved.
    view->List()->SelectRow(2);
    view->EditButton()->click();
    ASSERT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->Fields()->CouponNo()->isReadOnly());
    EXPECT_TRUE(dlg->SubmitButton()->isEnabled());
    // 1 June comes from the coupon; the date a month after the fixed clock would be 10 June.
    EXPECT_EQ(dlg->Fields()->TakeEnd()->date(), QDate(2024, 6, 1));
    markettest::Screenshot(dlg, QStringLiteral("banking_coupon_issue"));

    // Enter in the face value moves on instead of saving; a submit answered No sends nothing.
    Peer().clearFrames();
    dlg->activateWindow();
    dlg->Fields()->FaceValue()->setFocus();
    QTest::keyClick(dlg->Fields()->FaceValue(), Qt::Key_Return);
    EXPECT_TRUE(dlg->isVisible());
    // focusWidget gives the child that holds the focus within this dialog even if the desktop did
    // not activate the window.
    EXPECT_EQ(dlg->focusWidget(), dlg->Fields()->MinSpend());
    // The answer must be in place before the click, because the question is asked and answered
    // inside it.
    MessageBoxHook::SetNextAnswer(QMessageBox::No);
    dlg->SubmitButton()->click();
    EXPECT_EQ(boxes.last().title, QStringLiteral("提交审核确认信息"));
    // Gives a request sent by mistake time to reach the peer; without the wait a count of zero
    // would prove little.
    Pump(50);
    EXPECT_EQ(Peer().frameCount(kQueryMerchantCouponsInfo_13072), 0u);

    Peer().setReply(kQueryMerchantCouponsInfo_13072, Ok().SerializeAsString());
    dlg->SaveButton()->click();
    auto save = Request<pb::QueryMerchantCouponsInfoMsg::Request>(Peer().waitForFrame(kQueryMerchantCouponsInfo_13072));
    // The save carries the coupon as loaded, not just changes: the amount, dates and template come
    // back as the list gave them. State "0" keeps it saved and not submitted, and the creating
    // user is the login's id.
    const auto& c = save.merchantcouponsmodel();
    EXPECT_EQ(c.id(), "7");
    EXPECT_EQ(c.state(), "0");
    EXPECT_EQ(c.couponsno(), "Q-7");
    EXPECT_EQ(c.minuseamount(), "50.5");
    EXPECT_EQ(c.usestartdate(), "2024-05-12");
    EXPECT_EQ(c.takedate(), "2024-06-01");
    EXPECT_EQ(c.bkcolor(), "3");
    EXPECT_EQ(c.createuser(), "1042");
    // The frames were cleared before the save, so this is the list being asked again after it.
    ASSERT_TRUE(Peer().waitForFrame(kQueryMerchantCouponsInfo_13071).has_value());
    ASSERT_TRUE(PumpUntil([&] { return !dlg->isVisible(); }));
}

TEST_F(Coupons, UsageFiltersTotalsAndTheMerchantsRemark)
{
    qvtest::BoxRecorder boxes;
    pb::QueryUseCustCouponInfoMsg::Response usage;
    usage.mutable_responsemsg()->set_rescode(0);
    usage.mutable_pageinfo()->set_total(2);
    auto* used = usage.add_infolist();
    used->set_id("31");
    used->set_couponsno("Q-5");
    used->set_state(Utf8ToGbk("已使用"));
    used->set_custmobile("13900000000");
    used->set_custname(Utf8ToGbk("李四"));
    used->set_merchantmemo(Utf8ToGbk("常客"));
    // This row has no mobile number and no remark, to show the customer cell and the remark button
    // without them.
    auto* kept = usage.add_infolist();
    kept->set_id("32");
    kept->set_state(Utf8ToGbk("未使用"));
    kept->set_custname(Utf8ToGbk("王五"));
    // The totals are separate from the rows: the label shows 10, 5, 2 and 1 although only two rows
    // are sent.
    auto* n = usage.mutable_conponsnums();
    n->set_couponstotalnum("10");
    n->set_couponstakenum("5");
    n->set_couponsusenum("2");
    n->set_couponsexpirenum("1");
    // The peer gives this same answer whatever the filter, so the filter is checked by the request
    // and not by the rows.
    Peer().setReply(kQueryUseCustCouponInfo_13935, usage.SerializeAsString());

    auto* view = Show<CViewVoucherFinancial>(2833);
    ASSERT_TRUE(view);
    auto q = Request<pb::QueryUseCustCouponInfoMsg::Request>(Peer().waitForFrame(kQueryUseCustCouponInfo_13935));
    // No filter means the field is absent, not empty or "-1" as in the coupon list.
    EXPECT_FALSE(q.has_state());
    EXPECT_EQ(q.custid(), "1042");
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 2; }));
    EXPECT_EQ(view->TotalsLabel()->text(), QStringLiteral("发放总数：10，已领取：5，已使用：2，已过期：1"));
    const int first = view->FirstDataColumn();
    // With a mobile number the cell reads number(name); without one it is the name alone, as in
    // the next row.
    EXPECT_EQ(view->List()->GetItemText(0, first + 3), QStringLiteral("13900000000(李四)"));
    EXPECT_EQ(view->List()->GetItemText(1, first + 3), QStringLiteral("王五"));
    view->List()->SelectRow(0);
    // Only the used coupon of the two rows takes a remark; the unused one in row 1 turns the
    // button off again.
    EXPECT_TRUE(view->RemarkButton()->isEnabled());
    view->List()->SelectRow(1);
    EXPECT_FALSE(view->RemarkButton()->isEnabled());
    env->Shot(QStringLiteral("banking_coupon_usage"));

    // "已过期" asks at once for page 1 with STATE 3, and disables the remark.
    Peer().clearFrames();
    // Selecting the used row first turns the remark button on, so finding it off afterwards is the
    // work of the filter change.
    view->List()->SelectRow(0);
    view->StateCombo()->setCurrentIndex(3);
    EXPECT_FALSE(view->RemarkButton()->isEnabled());
    q = Request<pb::QueryUseCustCouponInfoMsg::Request>(Peer().waitForFrame(kQueryUseCustCouponInfo_13935));
    EXPECT_EQ(q.state(), "3");
    EXPECT_EQ(q.currentpage(), 1);
    // The filter's answer fills the list again, so it has to be handled before a row is selected
    // for the remark.
    ASSERT_TRUE(env->WaitIdle());

    // The remark: sent as typed, the dialog closes; the refusal's ERRORMSG, then page 1.
    view->List()->clearSelection();
    view->List()->SelectRow(0);
    ASSERT_TRUE(view->RemarkButton()->isEnabled());
    view->RemarkButton()->click();
    CMerchBz* remark = view->OpenRemarkDialog();
    ASSERT_TRUE(remark);
    EXPECT_EQ(remark->RemarkEdit()->toPlainText(), QStringLiteral("常客"));
    remark->RemarkEdit()->setPlainText(QStringLiteral("好评"));
    markettest::Screenshot(remark, QStringLiteral("banking_coupon_remark"));
    pb::ChangeUseCustCouponInfoBzMsg::Response refused;
    // A result code other than 0 marks the refusal, and the text to show is in errormsg, not in
    // the common response part.
    refused.mutable_responsemsg()->set_rescode(3);
    refused.set_errormsg(Utf8ToGbk("备注保存失败"));
    Peer().setReply(kChangeUseCustCouponInfoBz_13936, refused.SerializeAsString());
    // Cleared before the click so that the 13935 awaited at the end is the query that follows the
    // remark.
    Peer().clearFrames();
    remark->ModifyButton()->click();
    auto change
        = Request<pb::ChangeUseCustCouponInfoBzMsg::Request>(Peer().waitForFrame(kChangeUseCustCouponInfoBz_13936));
    EXPECT_EQ(change.id(), "31");
    EXPECT_EQ(GbkToUtf8(change.merbzinfo()), "好评");
    // The view no longer holds the dialog, so the remark pointer must not be used from here on.
    EXPECT_EQ(view->OpenRemarkDialog(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return boxes.has(QStringLiteral("备注保存失败")); }));
    EXPECT_EQ(boxes.last().icon, QMessageBox::Information);
    // The list is asked again even though the remark was refused.
    q = Request<pb::QueryUseCustCouponInfoMsg::Request>(Peer().waitForFrame(kQueryUseCustCouponInfo_13935));
    EXPECT_EQ(q.currentpage(), 1);
}

// The test makes this view itself and owns it, so it can destroy it while the client runs on. The
// peer has no canned reply for 13075; the answer is pushed by hand once the request has been
// checked.
TEST_F(Coupons, TheCommentsViewAsksItsPagesAndShowsStars)
{
    auto view = std::make_unique<CViewVoucherEvaluation>();
    view->resize(1100, 600);
    view->QueryButton()->click();
    auto q = Request<pb::CustCommentMsg::Request>(Peer().waitForFrame(kCustComment_13075));
    EXPECT_EQ(q.startdate(), "");
    EXPECT_EQ(q.enddate(), "");
    EXPECT_FALSE(q.has_star());
    EXPECT_EQ(q.showcount(), 12u);
    EXPECT_EQ(q.currentpage(), 1u);
    EXPECT_EQ(GbkToUtf8(q.operlogbean().funcname()), "评论查询");
    EXPECT_EQ(GbkToUtf8(q.operlogbean().content()), "PC 客户端查询优惠券评论");

    pb::CustCommentMsg::Response r;
    // The pager goes by the total, not by the rows received: 13 comments at 12 a page make 2
    // pages, so Next is enabled although only two rows arrive.
    r.mutable_pageinfo()->set_total(13);
    // Three gives three stars; nine is out of range and leaves the cell empty.
    for (unsigned star : { 3u, 9u }) {
        auto* c = r.add_infolist();
        c->set_custname(Utf8ToGbk("赵六"));
        c->set_star(star);
        c->set_createdate("2024-05-09 12:00:00");
        c->set_content(Utf8ToGbk("很实惠"));
    }
    Push(kCustComment_13075, r);
    const int first = view->FirstDataColumn();
    ASSERT_EQ(view->List()->GetItemCount(), 2);
    EXPECT_EQ(view->List()->GetItemText(0, first + 1), QStringLiteral("★★★"));
    EXPECT_EQ(view->List()->GetItemText(1, first + 1), QString());
    EXPECT_EQ(view->PageText(), QStringLiteral("第 1 页   总页数:2    总条数:13 "));
    markettest::Screenshot(view.get(), QStringLiteral("banking_coupon_comments"));

    Peer().clearFrames();
    // The star filter is read when the page is turned: the request for page 2 carries star 4.
    view->StarCombo()->setCurrentIndex(4);
    view->PagerBar()->NextButton()->click();
    q = Request<pb::CustCommentMsg::Request>(Peer().waitForFrame(kCustComment_13075));
    EXPECT_EQ(q.currentpage(), 2u);
    EXPECT_EQ(q.star(), 4u);

    // Without the view the reply is dropped.
    view.reset();
    // The same answer arrives with no view to take it, so its handler must cope with the view
    // being gone.
    Push(kCustComment_13075, r);
}

} // namespace couponflowtest
