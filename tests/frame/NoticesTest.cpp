// The notices view, the notice dialog and the contact page.
#include "FrameTestSupport.h"

#include "frame/CMyStatusBar.h"
#include "frame/COfflineBrowser.h"
#include "social/notices/CDlgNoticeInfo.h"
#include "social/notices/CViewContactUs.h"
#include "social/notices/CViewNoticeInfomation.h"
#include "ui/CMyListCtrl.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace noticestest {

using namespace frametest;
namespace pb = com::quorvel::tc::common::buff;

namespace {
// Builds a reply with made-up notices. The total is independent of the number of rows, as on a
// page that shows part of a longer list, and withPage set to false leaves the page record out
// altogether.
pb::NoticeInfoBean::Response Page(int rows, int total, bool withPage = true)
{
    pb::NoticeInfoBean::Response r;
    if (withPage)
        r.mutable_pageinfo()->set_total(total);
    for (int i = 0; i < rows; ++i) {
        auto* n = r.add_result();
        n->set_id(100 + i);
        n->set_title(Utf8ToGbk("标题" + std::to_string(i)));
        // The first row has no class name, which lets a test check how the title column looks
        // without one.
        n->set_classname(i == 0 ? std::string() : Utf8ToGbk("通知"));
        // The remainder keeps the day to one digit behind the fixed 0: row 1 gives 2019-01-02, row
        // 8 gives 2019-01-09 and row 9 starts again at 2019-01-01.
        n->set_releastime("2019-01-0" + std::to_string(1 + i % 9));
        n->set_content(Utf8ToGbk("正文" + std::to_string(i)));
    }
    return r;
}
} // namespace

TEST(NoticesView, FillsRowsAndPagerTexts)
{
    // The application is created but not started. The view is filled by hand and needs neither a
    // frame nor a connection.
    FrameApp env;
    CViewNoticeInfomation view;
    view.resize(900, 600);
    // Twelve rows out of 25 notices: the count in the pager text must come from the page record
    // and not from the rows.
    view.FillList(Page(12, 25));
    ASSERT_EQ(view.List()->GetItemCount(), 12);
    // Column 2 joins the class in brackets with the title. An empty class leaves the brackets
    // standing, and column 1 holds the date.
    EXPECT_EQ(view.List()->GetItemText(0, 2), QStringLiteral("[]标题0"));
    EXPECT_EQ(view.List()->GetItemText(1, 2), QStringLiteral("[通知]标题1"));
    EXPECT_EQ(view.List()->GetItemText(1, 1), QStringLiteral("2019-01-02"));
    EXPECT_EQ(view.PageCount(), 3);
    EXPECT_EQ(view.PageText(), QStringLiteral("第 1 页   总页数:3    总条数:25 "));
    EXPECT_EQ(view.PageEditText(), QStringLiteral("1"));
    // On the first of three pages the way forward is open and the way back is closed.
    EXPECT_TRUE(view.NextButton()->isEnabled());
    EXPECT_TRUE(view.LastButton()->isEnabled());
    EXPECT_FALSE(view.FirstButton()->isEnabled());
    EXPECT_FALSE(view.PrevButton()->isEnabled());

    // Without a page record the total is 0.
    view.FillList(Page(1, 0, false));
    // The reply still holds one row, so a total of 0 shows that the rows are not counted in place
    // of the missing record.
    EXPECT_EQ(view.PageText(), QStringLiteral("第 1 页   总页数:0    总条数:0 "));
    // A page number below the range turns off both directions.
    view.UpdatePager(-1);
    EXPECT_FALSE(view.NextButton()->isEnabled());
    EXPECT_FALSE(view.FirstButton()->isEnabled());
}

TEST(NoticesView, DoubleClickOpensTheSelectedNoticeOnly)
{
    FrameApp env;
    CViewNoticeInfomation view;
    view.FillList(Page(3, 3));
    QStringList shown;
    // Catches the title and content in place of opening a dialog. It refers to a local list, so it
    // is removed before the list goes.
    CDlgNoticeInfo::SetShowHook([&](const QString& t, const QString& c) { shown << t << c; });
    view.OpenSelected(); // nothing selected
    EXPECT_TRUE(shown.isEmpty());
    // Row 2 is the third notice, so its title and content both end in 2.
    view.List()->SelectRow(2);
    view.OpenSelected();
    CDlgNoticeInfo::SetShowHook({});
    EXPECT_EQ(shown, (QStringList { QStringLiteral("标题2"), QStringLiteral("正文2") }));
}

TEST(NoticesView, TheReplyGoesToTheViewOnlyWhenItAsked)
{
    // The long periods keep the frame's own poll from going out, so the replies that the view and
    // the ticker get are the ones dispatched below.
    CMainFrame::SetTimings(QuietTimings());
    FrameApp env;
    ASSERT_TRUE(env.Start());
    CMainFrame* frame = env.Frame();
    frame->OnSwitchView(2838);
    auto* view = env.app->GetViewOfClass<CViewNoticeInfomation>();
    ASSERT_TRUE(view);
    EXPECT_EQ(frame->CaptionText(), QStringLiteral("首页 |  公告资讯 "));
    EXPECT_TRUE(view->IsQuerying()); // its query went out (or was lost: the mark stays)

    auto& d = Dispatcher::Instance();
    // The replies are handed straight to the dispatcher, so no peer is needed and their effect can
    // be checked on the next line. An empty one leaves the mark set, and the view goes on waiting.
    d.DispatchResponse(13783, 1, Page(0, 0).SerializeAsString()); // empty: nothing at all
    EXPECT_TRUE(view->IsQuerying());
    // The first reply with rows fills the list and clears the mark, and that mark decides where
    // the following reply goes.
    d.DispatchResponse(13783, 1, Page(2, 2).SerializeAsString());
    EXPECT_FALSE(view->IsQuerying());
    EXPECT_EQ(view->List()->GetItemCount(), 2);
    EXPECT_EQ(frame->StatusBar()->Ticker().ItemCount(), 0);

    // The next reply is the frame's poll: it goes to the ticker.
    auto poll = Page(2, 2);
    // One of the two notices is marked as rolling, so the ticker gets one item.
    poll.mutable_result(0)->set_isrolling("1");
    d.DispatchResponse(13783, 1, poll.SerializeAsString());
    EXPECT_EQ(view->List()->GetItemCount(), 2);
    EXPECT_EQ(frame->StatusBar()->Ticker().ItemCount(), 1);
    // A payload that does not parse changes nothing.
    d.DispatchResponse(13783, 1, std::string("\xff\xff\xff", 3));
    // In protobuf's encoding each of these bytes says that another follows, so the first number
    // never ends and parsing fails.
    EXPECT_EQ(frame->StatusBar()->Ticker().ItemCount(), 1);
}

TEST(NoticeDialog, ShowsTheContentInAPageTitledByTheNotice)
{
    CDlgNoticeInfo dlg(QStringLiteral("系统维护公告"), QStringLiteral("第一行\n第二行 <b>粗体</b>"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("系统维护公告"));
    // The content is put into the page as HTML, unchanged. Tags in a notice therefore work as
    // formatting, which is why the bold tags are missing from the plain text below.
    EXPECT_EQ(CDlgNoticeInfo::BuildPage(QStringLiteral("x")),
        QStringLiteral("<!doctype html> <html lang=\"en\"> <head> <meta charset=\"GBK\"> <body>x</body> </html>"));
    EXPECT_EQ(dlg.Browser()->toPlainText(), QStringLiteral("第一行 第二行 粗体")); // plain text collapses
}

TEST(ContactPage, ShowsTheKeptReplyThenTheFixedAddress)
{
    CMainFrame::SetTimings(QuietTimings());
    FrameApp env;
    ASSERT_TRUE(env.Start());
    CMainFrame* frame = env.Frame();
    auto& kept = env.app->m_contactUs;
    // Filled before the page is opened, so the page has something to show before any new reply has
    // come.
    kept.set_orgname(Utf8ToGbk("旧名称"));
    kept.set_website("http://old.example");
    frame->OnSwitchView(2817);
    auto* view = env.app->GetViewOfClass<CViewContactUs>();
    ASSERT_TRUE(view);
    EXPECT_EQ(frame->CaptionText(), QStringLiteral("首页 |  联系我们 "));
    EXPECT_EQ(view->OrgName(), QStringLiteral("旧名称"));
    EXPECT_EQ(view->LinkText(), QStringLiteral("http://old.example"));

    pb::ContactUsMsg::Response r;
    r.set_orgname(Utf8ToGbk("示范平台运营有限公司"));
    r.set_tel("021-12345678");
    r.set_address(Utf8ToGbk("上海市示范路1号"));
    // Given a different address from the one expected below, to show that after a reply the link
    // is the platform's fixed one and not the one sent.
    r.set_website("http://new.example");
    // Set so that the last check has a number to look for in the labels.
    r.set_fax("021-87654321");
    Dispatcher::Instance().DispatchResponse(13004, 1, r.SerializeAsString());
    EXPECT_EQ(view->OrgName(), QStringLiteral("示范平台运营有限公司"));
    EXPECT_EQ(view->Tel(), QStringLiteral("021-12345678"));
    EXPECT_EQ(view->Address(), QStringLiteral("上海市示范路1号"));
    EXPECT_EQ(view->LinkText(), CViewContactUs::PlatformWebSite());
    EXPECT_FALSE(view->findChildren<QLabel*>().contains(nullptr));
    for (QLabel* l : view->findChildren<QLabel*>())
        EXPECT_FALSE(l->text().contains(QStringLiteral("87654321"))); // the fax is never shown

    // An empty reply empties the page without trouble.
    Dispatcher::Instance().DispatchResponse(13004, 1, std::string("\x0a\x00", 2));
    // The two bytes are an empty field 1, so the payload has a length and parses, yet every text
    // in it is empty. The old name must not stay on the page.
    EXPECT_TRUE(view->OrgName().isEmpty());
}

TEST(ContactPage, FontSizesScaleWithTheScreen)
{
    // The sizes depend on the number passed in alone, so they are checked without an application
    // or a view.
    const auto s = CViewContactUs::FontSizesFor(144);
    EXPECT_EQ(s.boldHeight, 34);
    EXPECT_EQ(s.boldWidth, 13);
    EXPECT_EQ(s.normalHeight, 30);
    EXPECT_EQ(s.normalWidth, 12);
}

} // namespace noticestest
