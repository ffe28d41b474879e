// List boxes: the wrapping writer and row heights of CMyListBox; groups of CListBoxEx.
#include "ui/CListBoxEx.h"
#include "ui/CMyListBox.h"
#include "platform/text/TextCodec.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace listboxtest {

TEST(CMyListBox, WritesTwoLinesEighteenPixelsApartWithFirstLineIndent)
{
    const QFontMetrics fm(CMyListBox::ItemFont(900));
    const int avg = CMyListBox::AverageCharWidth(fm);
    // The numbers after the metrics are the left edge, the top and the right limit. Line breaks
    // produce no glyphs, so four letters give four entries and index 2 is the first one on the
    // second line.
    const auto layout = CMyListBox::LayoutText(QStringLiteral("ab\r\ncd"), fm, 5, 0, 400);
    ASSERT_EQ(layout.glyphs.size(), 4);
    // Only the first line is indented, by two average character widths; the second starts at the
    // left edge itself. Two lines of 18 pixels put the bottom at 36.
    EXPECT_EQ(layout.glyphs[0].pos, QPoint(5 + 2 * avg, 0));
    EXPECT_EQ(layout.glyphs[2].text, QStringLiteral("c"));
    EXPECT_EQ(layout.glyphs[2].pos, QPoint(5, 18));
    EXPECT_EQ(layout.bottom, 36);
}

TEST(CMyListBox, LineBreaksTabsAndWrapping)
{
    const QFontMetrics fm(CMyListBox::ItemFont(900));
    const int avg = CMyListBox::AverageCharWidth(fm);
    // LF and CR each start a line; CR LF counts once.
    EXPECT_EQ(CMyListBox::LayoutText(QStringLiteral("a\nb\rc\r\nd"), fm, 0, 0, 400).bottom, 4 * 18);
    // A tab advances four average widths.
    const auto tab = CMyListBox::LayoutText(QStringLiteral("\tx"), fm, 0, 0, 400);
    // The tab's four widths come on top of the first line's indent of two, which makes six.
    EXPECT_EQ(tab.glyphs[0].pos.x(), 6 * avg);
    // A long text wraps inside the right limit and every character is placed once.
    const QString text(60, QChar(u'中'));
    const auto wrapped = CMyListBox::LayoutText(text, fm, 5, 10, 120);
    EXPECT_EQ(wrapped.glyphs.size(), 60);
    // The text starts at 10, so a bottom beyond 64 means more than three lines.
    EXPECT_GT(wrapped.bottom, 10 + 18 * 3);
    for (const auto& g : wrapped.glyphs) {
        EXPECT_EQ(g.text.size(), 1);
        EXPECT_GE(g.pos.x(), 5);
        EXPECT_LE(g.pos.x(), 120);
    }
}

TEST(CMyListBox, DoubleByteCharactersAreNeverSplit)
{
    const std::string gbk = Utf8ToGbk("中文消息😀");
    CMyListBox box;
    box.AddGbkString(Utf8ToGbk("验证码已发送"));
    // The text goes in as GBK bytes and comes back as a QString, so a character cut in half would
    // show up here.
    EXPECT_EQ(box.GetText(0), QStringLiteral("验证码已发送"));
    const QFontMetrics fm(CMyListBox::ItemFont(900));
    const auto layout = CMyListBox::LayoutText(QStringLiteral("中😀文"), fm, 0, 0, 30);
    // The emoji takes two UTF-16 units, so the string has four units but must give three glyphs; a
    // layout that went unit by unit would split the pair.
    ASSERT_EQ(layout.glyphs.size(), 3);
    EXPECT_EQ(layout.glyphs[1].text, QStringLiteral("😀"));
    (void)gbk;
}

TEST(CMyListBox, WrappedRowsAreTallEnoughForWhatIsPainted)
{
    CMyListBox box;
    // The box has to use the same screen height as the font measured below, or its row heights and
    // the layout would be based on different fonts.
    box.SetScreenHeight(900);
    box.resize(220, 400);
    box.show();
    const QString longText
        = QStringLiteral("您的转让申请已受理，交易编号 20261217000123，请在三个工作日内完成付款，逾期将自动撤销。");
    box.AddString(QStringLiteral("短消息"));
    box.AddString(longText);
    box.AddString(QStringLiteral("第一行\r\n第二行"));
    const QFontMetrics fm(CMyListBox::ItemFont(900));
    for (int i = 0; i < box.GetCount(); ++i) {
        const QRect r = box.visualItemRect(box.item(i));
        // The layout runs from 5 pixels inside the row to 30 pixels short of its right edge.
        // QRect::right() is the last pixel inside, hence the + 1.
        const auto layout = CMyListBox::LayoutText(box.GetText(i), fm, r.left() + 5, r.top(), r.right() + 1 - 30);
        int lowest = r.top();
        for (const auto& g : layout.glyphs)
            lowest = qMax(lowest, g.pos.y() + fm.height());
        // The lowest edge of the text may touch the row's end but not pass it; bottom() is again
        // the last pixel inside.
        EXPECT_LE(lowest, r.bottom() + 1) << i;
    }
    EXPECT_GE(box.visualItemRect(box.item(1)).height(), 3 * 18);
    EXPECT_EQ(box.visualItemRect(box.item(2)).height(), 36);
}

TEST(CMyListBox, ItemFontFollowsScreenHeight)
{
    // The sizes agree with 12 pixels for each 900 of screen height, fraction dropped: 1080 gives
    // 14.4 and so 14, 768 gives 10.24 and so 10.
    EXPECT_EQ(CMyListBox::ItemFont(900).pixelSize(), 12);
    EXPECT_EQ(CMyListBox::ItemFont(1080).pixelSize(), 14);
    EXPECT_EQ(CMyListBox::ItemFont(768).pixelSize(), 10);
}

namespace {
ListBoxExItem Group(int id, const QString& name)
{
    ListBoxExItem g;
    g.id = id;
    g.kind = 1;
    g.name = name;
    g.flags = ListBoxExItem::kCollapsedFlags;
    return g;
}
ListBoxExItem Member(int id, int group, const QString& name)
{
    ListBoxExItem m;
    m.id = id;
    m.groupId = group;
    m.kind = 0;
    m.name = name;
    // Index 2 is the third picture added in the avatar test below, where it stands for a member
    // without a picture.
    m.imageIndex = 2;
    return m;
}
// A row's text is the id of its record, not its name, so a list of ids is enough to check the
// order of rows.
QStringList Rows(const CListBoxEx& box)
{
    QStringList rows;
    for (int i = 0; i < box.count(); ++i)
        rows << box.item(i)->text();
    return rows;
}
} // namespace

TEST(CListBoxEx, GroupsExpandInInsertionOrderAndCollapseExactly)
{
    CListBoxEx box;
    box.SetScreenHeight(900);
    box.AddItem(Group(1, QStringLiteral("我的好友")));
    box.AddItem(Group(2, QStringLiteral("同事")));
    box.AddItem(Member(11, 1, QStringLiteral("甲")));
    box.AddItem(Member(12, 1, QStringLiteral("乙")));
    box.AddItem(Member(13, 1, QStringLiteral("丙")));
    box.AddItem(Member(21, 2, QStringLiteral("丁")));
    EXPECT_EQ(Rows(box), QStringList({ "1", "2" }));
    ListBoxExItem g;
    ASSERT_TRUE(box.FindItem(QStringLiteral("1"), g));
    // Members are counted as they are added, although the group is collapsed and they have no rows
    // yet.
    EXPECT_EQ(g.memberCount, 3);

    box.ExpandGroup(g, 0);
    EXPECT_EQ(Rows(box), QStringList({ "1", "11", "12", "13", "2" }));
    // Expanding updates both the caller's copy and the stored record, which is fetched again below
    // to check it.
    EXPECT_EQ(g.flags, 0xABCDABCDu);
    ListBoxExItem stored;
    box.FindItem(QStringLiteral("1"), stored);
    EXPECT_TRUE(stored.isExpanded());

    // A member added to an expanded group appears right below the group row.
    box.AddItem(Member(14, 1, QStringLiteral("戊")));
    // Members that were stored before the expansion keep their insertion order, but a later one
    // goes in at the top, so 14 stands before 11.
    EXPECT_EQ(Rows(box), QStringList({ "1", "14", "11", "12", "13", "2" }));

    ListBoxExItem g2;
    box.FindItem(QStringLiteral("2"), g2);
    // The second argument is the group's current row: with 1, 14, 11, 12 and 13 above it, group 2
    // is at 5.
    box.ExpandGroup(g2, 5);
    // The copy in g was taken before 14 was added, yet all four member rows go, and 21, which
    // belongs to group 2, stays.
    box.CollapseGroup(g, 0);
    EXPECT_EQ(Rows(box), QStringList({ "1", "2", "21" }));
    EXPECT_EQ(g.flags, 0xABCD0000u);
}

TEST(CListBoxEx, FindItemLeavesTheRecordAloneForUnknownIds)
{
    CListBoxEx box;
    box.AddItem(Group(1, QStringLiteral("组")));
    // The record is filled beforehand, so a failed lookup that cleared or overwrote it would be
    // noticed.
    ListBoxExItem out = Member(99, 7, QStringLiteral("原样"));
    EXPECT_FALSE(box.FindItem(QStringLiteral("5"), out));
    EXPECT_EQ(out.id, 99);
    EXPECT_EQ(out.name, QStringLiteral("原样"));
    // A member whose group is unknown is stored but gets no row.
    box.AddItem(Member(50, 8, QStringLiteral("孤")));
    EXPECT_EQ(box.count(), 1);
    EXPECT_TRUE(box.FindItem(QStringLiteral("50"), out));
}

TEST(CListBoxEx, RowHeightsFollowScreenHeight)
{
    EXPECT_EQ(CListBoxEx::GroupRowHeight(1080), 38);
    EXPECT_EQ(CListBoxEx::MemberRowHeight(1080), 60);
    // Group rows have the same height at 768 and 900, while member rows differ at all three screen
    // heights.
    EXPECT_EQ(CListBoxEx::GroupRowHeight(768), 32);
    EXPECT_EQ(CListBoxEx::MemberRowHeight(768), 42);
    EXPECT_EQ(CListBoxEx::GroupRowHeight(900), 32);
    EXPECT_EQ(CListBoxEx::MemberRowHeight(900), 50);
}

TEST(CListBoxEx, PicturesAreSqueezedAndCentredInto32)
{
    QImage wide(64, 16, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    // The 64x16 picture is squeezed to 32 wide but keeps its height of 16, so the proportions are
    // not preserved. It is centred with (32 - 16) / 2 = 8 clear rows above and below, which fills
    // rows 8 to 23.
    const QImage fitted = CListBoxEx::FitInto32(wide);
    EXPECT_EQ(fitted.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(fitted.pixel(16, 7)), 0);
    EXPECT_EQ(qAlpha(fitted.pixel(16, 8)), 255);
    EXPECT_EQ(qAlpha(fitted.pixel(0, 8)), 255);
    EXPECT_EQ(qAlpha(fitted.pixel(31, 23)), 255);
    EXPECT_EQ(qAlpha(fitted.pixel(16, 24)), 0);
}

TEST(CListBoxEx, AvatarsLoadWhenTheirFilesArrive)
{
    QTemporaryDir dir;
    CListBoxEx box;
    // The three pictures take indices 0 to 2, so the first avatar that really loads gets 3.
    EXPECT_EQ(box.AddBitmapImage(7011), 0);
    EXPECT_EQ(box.AddBitmapImage(7012), 1);
    EXPECT_EQ(box.AddBitmapImage(103), 2);
    box.AddItem(Group(1, QStringLiteral("组")));
    ListBoxExItem noPath = Member(11, 1, QStringLiteral("无头像"));
    ListBoxExItem later = Member(12, 1, QStringLiteral("后到"));
    later.picturePath = dir.filePath(QStringLiteral("12.jpg"));
    box.AddItem(noPath);
    box.AddItem(later);
    // The file does not exist yet, so the call returns 2, the index of the default picture, and
    // adds nothing.
    EXPECT_EQ(box.AddImageFile(later.picturePath), 2);
    box.LoadAvatars();
    ListBoxExItem out;
    box.FindItem(QStringLiteral("12"), out);
    EXPECT_EQ(out.imageIndex, 2);

    QImage avatar(40, 40, QImage::Format_RGB32);
    avatar.fill(Qt::blue);
    ASSERT_TRUE(avatar.save(later.picturePath));
    // LoadAvatars can be called again: the first call found no file and left the member at 2, this
    // one finds it and moves the member to 3. The member without a path stays at 2.
    box.LoadAvatars();
    box.FindItem(QStringLiteral("12"), out);
    EXPECT_EQ(out.imageIndex, 3);
    box.FindItem(QStringLiteral("11"), out);
    EXPECT_EQ(out.imageIndex, 2);
}

} // namespace listboxtest
