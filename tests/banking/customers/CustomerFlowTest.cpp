// Favourite customers and the merchant search against the loopback peer: the list and
// its pages, adding (one's own number refused), deleting the last row of the last page,
// the first and later visits of the merchant search, its empty result, its page jump and
// a merchant's details with an introduction shown from memory. And the table of the
// area's reply cases: each code has exactly one.
#include "market/MarketTestSupport.h"
#include "market/PeerFrameEnv.h"

#include "banking/BankingArea.h"
#include "banking/customers/CFCustAddDlg.h"
#include "banking/customers/CFavoriteCustView.h"
#include "banking/customers/CMerchBz.h"
#include "banking/customers/CMerchantDetailDlg.h"
#include "banking/customers/CMerchantQueryView.h"
#include "banking/customers/CViewVocherLook.h"
#include "banking/customers/CViewVoucherEvaluation.h"
#include "banking/customers/CViewVoucherFinancial.h"
#include "banking/customers/CVoucherIssue.h"
#include "banking/customers/CVoucherissueLook.h"
#include "frame/COfflineBrowser.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "support/AccessibleNames.h"
#include "support/BoxRecorder.h"
#include "ui/CMyListCtrl.h"

#include "CustQuery.pb.h"
#include "MyCustFavorit.pb.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace customerflowtest {

namespace pb = com::quorvel::tc::common::buff;
using peerframe::Pump;
using peerframe::PumpUntil;

namespace {

// The client and its peer live for one test, in one Env with the login it supplies. A test sets
// the peer's replies, shows a view by its command, checks the request that the peer received, and
// pumps events until the answer is on screen. Replies have to be set before the step that asks for
// them, and old frames cleared before a repeated request is awaited, or the earlier one would
// satisfy the wait.
struct Customers : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(
            env.Start([](CclaimdeskApp&) { RegisterBankingReplies(); }, [](CclaimdeskApp&) { RegisterBankingArea(); }));
    }
    // The command and V must name the same view. Calling it again for a view already shown counts
    // as a later visit, which the merchant search test relies on.
    template <class V> V* Show(int command)
    {
        env.Frame()->OnSwitchView(command);
        return env.App().GetViewOfClass<V>();
    }
    // Without a frame the failure is recorded and an empty message returned, so the checks that
    // follow report wrong values instead of reading an empty optional.
    template <class R> static R Request(const std::optional<TestPeer::Frame>& frame)
    {
        R r;
        EXPECT_TRUE(frame.has_value());
        if (frame) {
            EXPECT_TRUE(r.ParseFromString(frame->payload));
        }
        return r;
    }
    peerframe::Env env;
};

// The favourites a small server keeps: 13026 answers the asked page, 13027 and 13028
// delete and add.
struct FavouriteServer {
    // Deleting matches on id, while no is the number the user sees. The name is kept in GBK, as it
    // travels, so it is copied into replies unconverted.
    struct Row {
        std::string id, no, name;
    };
    // The order here is the order of the pages. New rows go to the end, so the thirteenth stands
    // alone on page 2.
    std::vector<Row> rows;

    // Starts with 12 rows, exactly one full page: ids 101 to 112 and numbers C5001 to C5012. The
    // handlers keep a pointer to this object, so it must not be copied or moved, and it has to
    // live as long as the peer may be asked for these codes.
    explicit FavouriteServer(TestPeer& peer)
    {
        for (int i = 1; i <= 12; ++i)
            rows.push_back(
                { std::to_string(100 + i), "C" + std::to_string(5000 + i), Utf8ToGbk("客户" + std::to_string(i)) });
        // The answer is worked out from the rows at the time of each request, so a list asked for
        // after an add or a delete shows the change.
        peer.setReply(kMyCustFavoritBuf_13026, [this](const TestPeer::Frame& f) {
            pb::MyCustFavoritBuf::Request q;
            q.ParseFromString(f.payload);
            pb::MyCustFavoritBuf::Response r;
            r.mutable_responsemsg()->set_rescode(0);
            // The total counts all rows, not those of the page; the view works out its page count
            // from it.
            r.mutable_pageinfo()->set_total(static_cast<int>(rows.size()));
            // Page 2 at 12 a page starts at index 12. With 13 rows that gives one row; with 12
            // rows the loop does not run, and the answer is an empty page with a total of 12.
            const std::size_t from = static_cast<std::size_t>((q.currentpage() - 1) * q.showcount());
            for (std::size_t i = from; i < rows.size() && i < from + q.showcount(); ++i) {
                auto* b = r.add_custfavoritlist();
                b->set_custid(rows[i].id);
                b->set_custno(rows[i].no);
                b->set_custname(rows[i].name);
                b->set_remark(Utf8ToGbk("老客户"));
            }
            return TestPeer::Replies { { kMyCustFavoritBuf_13026, r.SerializeAsString() } };
        });
        peer.setReply(kMyCustFavoritBuf_13027, [this](const TestPeer::Frame& f) {
            pb::MyCustFavoritBuf::Request q;
            q.ParseFromString(f.payload);
            // An id that matches nothing removes nothing, and the answer is still a success.
            std::erase_if(rows, [&](const Row& r) { return r.id == q.custid(); });
            return Ok(kMyCustFavoritBuf_13027);
        });
        peer.setReply(kMyCustFavoritBuf_13028, [this](const TestPeer::Frame& f) {
            pb::MyCustFavoritBuf::Request q;
            q.ParseFromString(f.payload);
            // The id is too large for 32 bits, so it survives the trip to the view and back only
            // if it is handled as text or as a wider number. It is the same for each added row, so
            // two adds would share it and one delete would remove both.
            rows.push_back({ "90000000000123", q.custno(), q.custname() });
            return Ok(kMyCustFavoritBuf_13028);
        });
    }
    // Deleting and adding share the response type and differ only in the code, so the caller
    // passes the code it is answering.
    static TestPeer::Replies Ok(std::uint32_t code)
    {
        pb::MyCustFavoritBuf::Response r;
        r.mutable_responsemsg()->set_rescode(0);
        return { { code, r.SerializeAsString() } };
    }
};

} // namespace

// The row count steers the whole test: 12 rows fill one page, the add makes 13 and a second page,
// and the delete goes back to 12, which leaves the page on screen without rows.
TEST_F(Customers, FavouritesAddRefusesOneselfAndDeletingTheLastRowOfPageTwoEndsOnPageOne)
{
    qvtest::BoxRecorder boxes;
    FavouriteServer server(env.peer);
    auto* view = Show<CFavoriteCustView>(2860);
    ASSERT_TRUE(view);
    auto first = Request<pb::MyCustFavoritBuf::Request>(env.peer.waitForFrame(kMyCustFavoritBuf_13026));
    EXPECT_EQ(first.showcount(), 12);
    EXPECT_EQ(first.currentpage(), 1);
    // The owner is the login's customer id, which is not the customer number that the add dialog
    // compares.
    EXPECT_EQ(first.ownercustid(), "1042");
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 12; }));
    EXPECT_EQ(view->PageText(), QStringLiteral("第 1 页  总页数:1  总条数:12"));
    // Nothing is selected yet, so there is no row to edit.
    EXPECT_FALSE(view->EditButton()->isEnabled());

    // One's own number, exactly as the session has it, is refused without a request.
    view->AddButton()->click();
    CFCustAddDlg* dlg = view->AddDialog();
    ASSERT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->IsEditMode());
    dlg->NumberEdit()->setText(QStringLiteral("C20190001"));
    dlg->NameEdit()->setText(QStringLiteral("示范贸易"));
    markettest::Screenshot(dlg, QStringLiteral("banking_favourite_add"));
    dlg->OkButton()->click();
    EXPECT_EQ(boxes.last().text, QStringLiteral("添加的常用客户不可以为当前登录客户！"));
    EXPECT_EQ(env.peer.frameCount(kMyCustFavoritBuf_13028), 0u);

    // Another number is added; the answer closes the dialog and asks for the list again.
    env.peer.clearFrames();
    // Only the number is changed. The refusal left the dialog open with the name typed before, and
    // that name goes out with this save.
    dlg->NumberEdit()->setText(QStringLiteral("100200"));
    dlg->OkButton()->click();
    auto save = Request<pb::MyCustFavoritBuf::Request>(env.peer.waitForFrame(kMyCustFavoritBuf_13028));
    // Adding and editing both use 13028; "0" marks an add and "1" an edit.
    EXPECT_EQ(save.isedit(), "0");
    EXPECT_EQ(save.custno(), "100200");
    EXPECT_EQ(GbkToUtf8(save.custname()), "示范贸易");
    ASSERT_TRUE(env.peer.waitForFrame(kMyCustFavoritBuf_13026).has_value());
    // 13 rows at 12 a page give 2 pages. Waiting for this text also means that the save's answer
    // has been handled, so the dialog can be checked next.
    ASSERT_TRUE(PumpUntil([&] { return view->PageText() == QStringLiteral("第 1 页  总页数:2  总条数:13"); }));
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(view->PagerBar()->NextButton()->isEnabled());

    // Page 2 holds the new row alone; deleting it (its own id text, no busy window)
    // leaves page 2 empty, and the list comes back on page 1 with its rows.
    view->PagerBar()->NextButton()->click();
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 1; }));
    EXPECT_EQ(view->PageText(), QStringLiteral("第 2 页  总页数:2  总条数:13"));
    view->List()->SelectRow(0);
    EXPECT_TRUE(view->DeleteButton()->isEnabled());
    // From here the list requests are counted, so the earlier ones have to go.
    env.peer.clearFrames();
    view->DeleteButton()->click();
    EXPECT_EQ(boxes.last().text, QStringLiteral("确定删除该记录？"));
    // The busy window may not have been created at all, or may exist hidden; both count as not
    // shown.
    EXPECT_TRUE(!env.Frame()->BusyWindow() || !env.Frame()->BusyWindow()->isVisible());
    auto del = Request<pb::MyCustFavoritBuf::Request>(env.peer.waitForFrame(kMyCustFavoritBuf_13027));
    EXPECT_EQ(del.custid(), "90000000000123");
    EXPECT_EQ(GbkToUtf8(del.custname()), "示范贸易");
    // Waiting for 12 rows passes over the moment when the empty page 2 has been answered and page
    // 1 is still on its way.
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 12; }));
    EXPECT_EQ(view->PageText(), QStringLiteral("第 1 页  总页数:1  总条数:12"));
    EXPECT_EQ(env.peer.frameCount(kMyCustFavoritBuf_13026), 2u); // page 2, then page 1 once
    env.Shot(QStringLiteral("banking_favourites_view"));
}

TEST_F(Customers, EditingChangesOnlyTheRemarkAndARefusalKeepsTheDialogOpen)
{
    qvtest::BoxRecorder boxes;
    FavouriteServer server(env.peer);
    auto* view = Show<CFavoriteCustView>(2860);
    ASSERT_TRUE(view);
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 12; }));
    // The button is off while no row is selected. Turning it on by force reaches the click
    // handler's own check for a selection.
    view->EditButton()->setEnabled(true);
    view->EditButton()->click();
    EXPECT_EQ(boxes.last().text, QStringLiteral("请选择一条待操作记录！"));
    // Row 2 is the third favourite, id 103 with number C5003.
    view->List()->SelectRow(2);
    view->EditButton()->click();
    CFCustAddDlg* dlg = view->AddDialog();
    ASSERT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->IsEditMode());
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("编辑常用客户"));
    EXPECT_TRUE(dlg->NumberEdit()->isReadOnly());
    EXPECT_EQ(dlg->NumberEdit()->text(), QStringLiteral("C5003"));
    pb::MyCustFavoritBuf::Response refused;
    refused.mutable_responsemsg()->set_rescode(7);
    // Here the refusal's text is in the common response part, and that text is what the box shows.
    refused.mutable_responsemsg()->set_resmsg(Utf8ToGbk("备注含有非法字符"));
    // Replaces the handler that FavouriteServer set for 13028, so this save is refused and the
    // server's rows stay as they are.
    env.peer.setReply(kMyCustFavoritBuf_13028, refused.SerializeAsString());
    dlg->RemarkEdit()->setPlainText(QStringLiteral("新备注"));
    dlg->OkButton()->click();
    auto save = Request<pb::MyCustFavoritBuf::Request>(env.peer.waitForFrame(kMyCustFavoritBuf_13028));
    EXPECT_EQ(save.isedit(), "1");
    EXPECT_EQ(GbkToUtf8(save.remark()), "新备注");
    ASSERT_TRUE(PumpUntil([&] { return boxes.has(QStringLiteral("备注含有非法字符")); }));
    // Checked only after the refusal's box has appeared. Earlier the dialog would be open anyway,
    // since no answer had been handled.
    EXPECT_TRUE(dlg->isVisible());
    dlg->reject();
}

TEST_F(Customers, MerchantSearchAsksIndustriesOnceAndShowsDetailsFromMemory)
{
    qvtest::BoxRecorder boxes;
    // One industry is sent and the combo ends up with two entries, so one entry is the view's own.
    pb::MerchantInfoMsg::Response industries;
    auto* ind = industries.add_codeindustry();
    ind->set_grandcode("01");
    ind->set_grandname(Utf8ToGbk("餐饮"));
    env.peer.setReply(kMerchantInfo_13031, industries.SerializeAsString());
    pb::MerchantInfoMsg::Response none;
    // A total of 0 is shown as page 0 of 0, and all four page buttons are off.
    none.mutable_pageinfo()->set_total(0);
    env.peer.setReply(kMerchantInfo_13032, none.SerializeAsString());

    auto* view = Show<CMerchantQueryView>(2825);
    ASSERT_TRUE(view);
    auto industry = Request<pb::MerchantInfoMsg::Request>(env.peer.waitForFrame(kMerchantInfo_13031));
    EXPECT_EQ(industry.custtype(), "ddd");
    auto search = Request<pb::MerchantInfoMsg::Request>(env.peer.waitForFrame(kMerchantInfo_13032));
    EXPECT_EQ(search.custtype(), "");
    EXPECT_EQ(search.custname(), "");
    EXPECT_EQ(search.currentpage(), 1);
    EXPECT_EQ(search.showcount(), 12);
    EXPECT_EQ(search.operlogbean().custid(), "1042");
    EXPECT_EQ(GbkToUtf8(search.operlogbean().funcname()), "特约商户查询");
    EXPECT_EQ(GbkToUtf8(search.operlogbean().btnname()), "查询");
    EXPECT_EQ(GbkToUtf8(search.operlogbean().content()), "PC 客户端查询明细");
    // The address depends on the machine that runs the test, so only its presence is checked.
    EXPECT_FALSE(search.operlogbean().clientip().empty());
    // The list has no rows before the answer either, so a row count could not tell when it
    // arrived; the page text can.
    ASSERT_TRUE(PumpUntil([&] { return view->PageText() == QStringLiteral("第 0 页   总页数:0    总条数:0 "); }));
    for (QPushButton* b : { view->PagerBar()->FirstButton(), view->PagerBar()->PreviousButton(),
             view->PagerBar()->NextButton(), view->PagerBar()->LastButton() })
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(view->IndustryCombo()->count(), 2);

    // A later visit asks the merchants only, with the trimmed name.
    pb::MerchantInfoMsg::Response one;
    one.mutable_pageinfo()->set_total(1);
    auto* m = one.add_merchantinfolist();
    m->set_id(77);
    m->set_custname(Utf8ToGbk("好店"));
    m->set_custno("M0077");
    m->set_tel("021-5555");
    env.peer.setReply(kMerchantInfo_13032, one.SerializeAsString());
    env.peer.clearFrames();
    // The spaces at both ends must not reach the server: "  好店 " goes out as "好店".
    view->NameEdit()->setText(QStringLiteral("  好店 "));
    // The frame keeps the view between visits, so the pointer from the first visit stays in use
    // and the industries already loaded are not asked for again.
    Show<CMerchantQueryView>(2825);
    search = Request<pb::MerchantInfoMsg::Request>(env.peer.waitForFrame(kMerchantInfo_13032));
    EXPECT_EQ(GbkToUtf8(search.custname()), "好店");
    // Counted after the search has arrived, when an industry request sent ahead of it would have
    // been seen too.
    EXPECT_EQ(env.peer.frameCount(kMerchantInfo_13031), 0u);
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 1; }));

    // The page jump's refusals.
    for (const auto& [text, message] : { std::pair { "abc", CMerchantQueryView::kJumpInvalid },
             std::pair { "0", CMerchantQueryView::kJumpInvalid }, std::pair { "-1", CMerchantQueryView::kJumpTooLarge },
             std::pair { "2", CMerchantQueryView::kJumpTooLarge } }) {
        // The search found one merchant, so there is one page. Text that is no number and 0 get
        // the invalid message; -1 gets the same message as 2, which is past the last page.
        view->PagerBar()->PageEdit()->setText(QString::fromLatin1(text));
        view->OnJumpPage();
        EXPECT_EQ(boxes.last().text, message) << text;
    }
    env.Shot(QStringLiteral("banking_merchant_view"));

    // A double click without a selection opens nothing; on the row it asks merchant 77.
    env.peer.clearFrames();
    // Both double clicks send the same cell, row 0 and column 1; only the selection differs. The
    // view therefore goes by the selected row and not by the cell in the signal.
    view->List()->clearSelection();
    emit view->List()->cellDoubleClicked(0, 1);
    EXPECT_EQ(view->DetailDialog(), nullptr);
    pb::MerchantDetailInfoMsg::Response detail;
    auto* d = detail.mutable_merchantinfolist();
    d->set_custname(Utf8ToGbk("好店"));
    d->set_addr(Utf8ToGbk("南京路 1 号"));
    d->set_mainproducts(Utf8ToGbk("点心"));
    // The introduction is HTML that mixes a heading with a script, an image and a link to a local
    // file. The heading's text is what the test waits for in the browser.
    d->set_qvshowdesc(Utf8ToGbk("<h2>本店介绍</h2><script>document.write('x')</script>"
                                "<img src=\"http://127.0.0.1:1/p.png\"><a href=\"file:///etc/passwd\">链接</a>"));
    // Set before the double click, because opening the dialog sends the request at once.
    env.peer.setReply(kMerchantDetailInfo_13033, detail.SerializeAsString());
    view->List()->SelectRow(0);
    emit view->List()->cellDoubleClicked(0, 1);
    CMerchantDetailDlg* dlg = view->DetailDialog();
    ASSERT_TRUE(dlg);
    auto ask = Request<pb::MerchantDetailInfoMsg::Request>(env.peer.waitForFrame(kMerchantDetailInfo_13033));
    // 77 is the id from the selected row of the search result; the details are asked for by id,
    // not by the number M0077.
    EXPECT_EQ(ask.id(), 77);
    ASSERT_TRUE(PumpUntil([&] { return dlg->Browser()->toPlainText().contains(QStringLiteral("本店介绍")); }));
    // Fields are fetched by control number as plain widgets. The casts rely on 1005 being a
    // single-line edit and 1009 a multi-line one; another kind of widget would give null.
    EXPECT_EQ(qobject_cast<QLineEdit*>(dlg->Field(1005))->text(), QStringLiteral("南京路 1 号"));
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(dlg->Field(1009))->toPlainText(), QStringLiteral("点心"));
    markettest::Screenshot(dlg, QStringLiteral("banking_merchant_detail"));
    // The page must not leave a desc.html behind, neither in the temporary directory nor in the
    // working directory.
    EXPECT_FALSE(QFileInfo::exists(QDir::temp().filePath(QStringLiteral("desc.html"))));
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("desc.html"))));
    dlg->close();
    // The view may let go of the dialog only once events have run, so the test waits for it; dlg
    // must not be used afterwards.
    ASSERT_TRUE(PumpUntil([&] { return view->DetailDialog() == nullptr; }));
    // An answer after the dialog closed is dropped.
    ASSERT_TRUE(env.peer.push(kMerchantDetailInfo_13033, detail.SerializeAsString()));
    // Lets the late answer reach its handler while the client is still up; otherwise the test
    // could end before it was handled.
    Pump(50);
}

// Needs no client or peer, only the table itself. An unchanged duplicate count shows that no code
// was registered twice, and HasHandler shows that each listed code was registered at all; together
// they give exactly one case per code.
TEST(BankingReplyTable, EveryCodeOfTheAreaHasExactlyOneCase)
{
    Dispatcher& d = Dispatcher::Instance();
    // The dispatcher is shared by the whole process. Handlers left by an earlier test would make
    // each registration here look like a duplicate.
    d.ClearHandlers();
    // Compared with its own earlier value and not with 0, since other tests may have raised it.
    const auto before = d.DuplicateRegistrations();
    RegisterBankingReplies();
    EXPECT_EQ(d.DuplicateRegistrations(), before);
    const std::uint32_t codes[] = { 13026, 13027, 13028, 13031, 13032, 13033, 13071, 13072, 13073, 13075, 13935, 13936,
        13721, 13722, 13723, 13725, 13724, 13726, 13733, 13727, 13732, 13728, 13729, 13737, 13076, 13784 };
    // Ties the list to its expected length, so a code added or dropped by accident stops the
    // build. A new reply case needs both the list and this number changed.
    static_assert(std::size(codes) == 26);
    for (std::uint32_t code : codes)
        EXPECT_TRUE(d.HasHandler(code)) << code;
    // Leaves the shared dispatcher empty, so that the next test can register its own handlers
    // without duplicates.
    d.ClearHandlers();
}

TEST_F(Customers, EveryControlOfTheWindowsIsNamed)
{
    // The windows have no parent, so the vector owns them. It is local to the test and is
    // destroyed before the fixture's Env, while the client still exists. A new window of this area
    // has to be added here by hand to be checked.
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.emplace_back(new CFavoriteCustView);
    windows.emplace_back(new CFCustAddDlg);
    windows.emplace_back(new CMerchantQueryView);
    windows.emplace_back(new CMerchantDetailDlg(QStringLiteral("1")));
    windows.emplace_back(new CViewVocherLook);
    windows.emplace_back(new CVoucherIssue);
    windows.emplace_back(new CVoucherissueLook);
    windows.emplace_back(new CViewVoucherFinancial);
    windows.emplace_back(new CMerchBz(QStringLiteral("1"), QString()));
    windows.emplace_back(new CViewVoucherEvaluation);
    // The class name in the message tells which window has the unnamed controls, and the
    // comparison with an empty list prints them.
    for (const auto& w : windows)
        EXPECT_EQ(qvtest::UnnamedControls(w.get()), QStringList()) << w->metaObject()->className();
}

} // namespace customerflowtest
