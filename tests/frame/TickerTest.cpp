// The status bar's notice ticker and its panes.
#include "FrameTestSupport.h"

#include "frame/CMyStatusBar.h"
#include "frame/CScrollLink.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace tickertest {

using namespace frametest;
namespace pb = com::quorvel::tc::common::buff;

namespace {
// Tests the scrolling notice strip on its own and then the status bar that feeds it. Notices()
// builds a server reply with GBK titles, and a null rolling flag leaves that field unset.
// LoadNotices() passes the rolling entries to the ticker as text and key, and OpenNotice() later
// finds a notice by that key and hands its title and content to a shared opener function. Motion
// is mostly driven by calling Tick() directly, so positions do not depend on timing.
pb::NoticeInfoBean::Response Notices(std::initializer_list<std::tuple<std::uint64_t, const char*, const char*>> rows)
{
    pb::NoticeInfoBean::Response r;
    for (const auto& [id, title, rolling] : rows) {
        auto* n = r.add_result();
        n->set_id(id);
        n->set_title(Utf8ToGbk(title));
        n->set_content(Utf8ToGbk(std::string("<p>") + title + "</p>"));
        if (rolling)
            n->set_isrolling(rolling);
    }
    return r;
}

// An item keeps one x position for every copy of its title that is on the strip, so the length of
// that list is the number of copies.
int CopiesOnScreen(const CScrollLink& t, int item)
{
    return static_cast<int>(t.Item(item).m_arrX.size());
}
} // namespace

TEST(Ticker, ALoneTitleEntersFromTheRightAndReentersAsItLeaves)
{
    CScrollLink t;
    t.resize(300, 20);
    ASSERT_FALSE(t.Start()); // nothing to show
    t.AddItem(QStringLiteral("唯一公告"), QStringLiteral("1"));
    ASSERT_TRUE(t.Start());
    EXPECT_EQ(t.Item(0).m_arrX.front(), t.Area().right());
    const int w = t.Item(0).m_nWidth;
    ASSERT_GT(w, 0);
    // The overlap of two copies is short and over by the end of the loop, so the highest count is
    // recorded on the way.
    int maxCopies = 0;
    // Run until the first copy has fully left.
    for (int i = 0; i < t.Area().width() + w + 5; ++i) {
        t.Tick();
        maxCopies = std::max(maxCopies, CopiesOnScreen(t, 0));
    }
    EXPECT_EQ(maxCopies, 2); // the new copy enters just before the old one leaves
    EXPECT_EQ(CopiesOnScreen(t, 0), 1);
    EXPECT_EQ(t.Visible().size(), 1u);
}

// With several titles the next one fills the space, so none needs the second copy that a lone
// title gets.
TEST(Ticker, TitlesFollowWithAGapAndNeverTwiceAtOnce)
{
    CScrollLink t;
    t.resize(600, 20);
    t.AddItem(QStringLiteral("甲"), QStringLiteral("1"));
    t.AddItem(QStringLiteral("乙"), QStringLiteral("2"));
    t.AddItem(QStringLiteral("丙"), QStringLiteral("3"));
    ASSERT_TRUE(t.Start());
    for (int i = 0; i < 2000; ++i) {
        t.Tick();
        for (int k = 0; k < 3; ++k)
            ASSERT_LE(CopiesOnScreen(t, k), 1) << "tick " << i;
        // Consecutive copies on screen keep at least the gap between them.
        const auto& vis = t.Visible();
        for (size_t j = 1; j < vis.size(); ++j) {
            // Using front() is enough because the loop above has just shown that no title has more
            // than one copy. A title at x 100 that is 14 wide forces the next one to start at 114
            // plus kGap or later.
            const CTextFrame& a = t.Item(vis[j - 1]);
            const CTextFrame& b = t.Item(vis[j]);
            ASSERT_GE(b.m_arrX.front() - (a.m_arrX.front() + a.m_nWidth), CScrollLink::kGap) << "tick " << i;
        }
    }
}

TEST(Ticker, HoverPausesAndUnderlinesClickSendsTheKey)
{
    CScrollLink t;
    t.resize(400, 20);
    t.SetInterval(1);
    t.show();
    // The key is 2^32 + 1, which would turn into 1 if it were cut to 32 bits on its way to the
    // signal.
    t.AddItem(QStringLiteral("公告标题"), QStringLiteral("4294967297"));
    ASSERT_TRUE(t.Start());
    // The title starts at the right edge, so it has to be moved into the strip before the pointer
    // can be put on it.
    for (int i = 0; i < 150; ++i)
        t.Tick();
    const int x = t.Item(0).m_arrX.front();
    const QPoint over(x + 3, 10);
    ASSERT_EQ(t.HitTest(over), 0);
    QTest::mouseMove(&t, over);
    EXPECT_TRUE(t.IsHovering());
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(t.cursor().shape(), Qt::PointingHandCursor);
    QSignalSpy clicked(&t, &CScrollLink::ItemClicked);
    QTest::mouseClick(&t, Qt::LeftButton, {}, over);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].toString(), QStringLiteral("4294967297"));
    QTest::mouseMove(&t, QPoint(2, 2));
    // HitTest() gives -1 where there is no title. Resuming can be checked only if the point is
    // really clear of the text.
    if (t.HitTest(QPoint(2, 2)) == -1) {
        EXPECT_FALSE(t.IsHovering());
        EXPECT_TRUE(t.IsRunning());
    }
}

TEST(StatusBar, PanesAndWidthsFollowTheScreen)
{
    CMyStatusBar bar;
    bar.SetPaneWidthsForScreen(1440, false);
    // The four widths add up to the screen: 510 + 600 + 90 + 240 = 1440. At 1600 the two outer
    // panes take 450 + 460, which leaves 690, the same as the middle panes had before.
    EXPECT_EQ(bar.PaneWidth(CMyStatusBar::ID_PANE_USER), 510);
    EXPECT_EQ(bar.PaneWidth(CMyStatusBar::ID_PANE_NEWS), 600);
    EXPECT_EQ(bar.PaneWidth(CMyStatusBar::ID_PANE_SPACER), 90);
    EXPECT_EQ(bar.PaneWidth(CMyStatusBar::ID_PANE_NETSTATE), 240);
    bar.SetPaneWidthsForScreen(1600, true);
    EXPECT_EQ(bar.PaneWidth(CMyStatusBar::ID_PANE_USER), 450);
    EXPECT_EQ(bar.PaneWidth(CMyStatusBar::ID_PANE_NETSTATE), 460);
    bar.resize(1600, 26);
    EXPECT_EQ(bar.Ticker().geometry(), bar.PaneRect(CMyStatusBar::ID_PANE_NEWS).adjusted(1, 1, -1, -1));
}

TEST(StatusBar, LoadsRollingNoticesOnlyKeyedByTheirFullId)
{
    CMyStatusBar bar;
    bar.resize(1440, 26);
    const std::uint64_t big = (std::uint64_t(1) << 32) + 5; // low 32 bits equal those of id 5
    auto reply = Notices(
        { { 5, "五号公告", "1" }, { 6, "不滚动", "0" }, { big, "大号公告", "1" }, { 7, "缺少标记", nullptr } });
    ASSERT_TRUE(bar.LoadNotices(reply));
    // Ids 6 and 7 are left out, since a missing flag counts as not rolling; the big id is
    // therefore item 1.
    ASSERT_EQ(bar.Ticker().ItemCount(), 2);
    EXPECT_EQ(bar.Ticker().Item(0).m_strText, QStringLiteral("五号公告"));
    EXPECT_EQ(bar.Ticker().Item(1).m_strKey, QStringLiteral("4294967301"));

    // A click opens exactly the notice whose full id matches, also one that does not roll.
    QStringList opened;
    CMyStatusBar::SetNoticeOpener([&](const QString& title, const QString& content) { opened << title << content; });
    bar.OpenNotice(QStringLiteral("4294967301"));
    bar.OpenNotice(QStringLiteral("6"));
    bar.OpenNotice(QStringLiteral("999")); // no such notice: nothing
    // The opener is static and holds a reference to the local list, so it must be cleared before
    // the test ends.
    CMyStatusBar::SetNoticeOpener({});
    EXPECT_EQ(opened,
        (QStringList { QStringLiteral("大号公告"), QStringLiteral("<p>大号公告</p>"), QStringLiteral("不滚动"),
            QStringLiteral("<p>不滚动</p>") }));

    // A reply without rolling notices leaves the ticker stopped and empty.
    EXPECT_FALSE(bar.LoadNotices(Notices({ { 8, "静止", "0" } })));
    EXPECT_EQ(bar.Ticker().ItemCount(), 0);
    EXPECT_FALSE(bar.Ticker().IsRunning());
}

TEST(StatusBar, OddNoticeFieldsDoNotCrash)
{
    CMyStatusBar bar;
    bar.resize(1440, 26);
    pb::NoticeInfoBean::Response r;
    r.add_result(); // no fields at all
    auto* n = r.add_result();
    n->set_isrolling("1"); // rolling without id or title
    n->set_title(std::string("\xff\xfe\x81", 3)); // broken GBK
    // The rolling flag alone is enough to count as something to show, whatever the id and title
    // hold.
    EXPECT_TRUE(bar.LoadNotices(r));
    for (int i = 0; i < 50; ++i)
        bar.Ticker().Tick();
    // An id that was never set reads as 0, so this key leads to the incomplete entries.
    bar.OpenNotice(QStringLiteral("0"));
}

} // namespace tickertest
