// The news popup: its window, items, text layout, clicks, drag and placement.
#include "social/MiniNewsPopup.h"

#include "app/OpenUrl.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace mininewspopuptest {

namespace {

QPixmap Skin(int id = 531)
{
    return QPixmap(QStringLiteral(":/png/%1.png").arg(id));
}

// Shows the popup the way the application's show routine does.
void ShowNotice(MiniNewsPopup& popup, const QString& title, const QString& body)
{
    popup.Hide();
    popup.SetBackground(Skin());
    if (popup.HasItems()) {
        popup.SetTitle(title);
        popup.SetBodyText(body);
        popup.SetLink({});
        popup.Redraw();
    }
    popup.ShowAtBottomRight();
    popup.SetHideAfterClick(0);
}

void Click(QWidget* w, QPoint pos)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, pos);
    QCoreApplication::processEvents(); // the posted item click
}

TEST(MiniNewsPopup, SkinImagesExist)
{
    for (int id : { 531, 532, 533 }) {
        const QPixmap p = Skin(id);
        ASSERT_FALSE(p.isNull()) << id;
        EXPECT_EQ(p.size(), QSize(150, 100)) << id;
    }
}

TEST(MiniNewsPopup, CreateMakesOneHiddenWindowWithFourItems)
{
    MiniNewsPopup popup;
    EXPECT_EQ(popup.Window(), nullptr);
    EXPECT_EQ(popup.Redraw(), 0);
    ASSERT_EQ(popup.Create(), 1);
    ASSERT_NE(popup.Window(), nullptr);
    EXPECT_FALSE(popup.Window()->isVisible());
    EXPECT_EQ(popup.Window()->size(), QSize(300, 200));
    EXPECT_EQ(popup.Title(), QStringLiteral("温馨提示"));
    EXPECT_TRUE(popup.Window()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(popup.Window()->windowFlags() & Qt::Tool);

    const auto& items = popup.Items();
    ASSERT_EQ(items.size(), 4u);
    const QRect expected[] = { { 260, 1, 40, 18 }, { 245, 175, 50, 20 }, { 8, 26, 284, 20 }, { 8, 51, 284, 114 } };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i].id, i);
        EXPECT_EQ(items[i].hit, expected[i]);
    }
    // Without a skin nothing can be composed.
    EXPECT_EQ(popup.Redraw(), 0);

    // A second Create while the window exists changes nothing.
    QWidget* w = popup.Window();
    EXPECT_EQ(popup.Create(), 0);
    EXPECT_EQ(popup.Window(), w);
}

TEST(MiniNewsPopup, HitTestTakesTheFirstItemInIdOrder)
{
    MiniNewsPopup popup;
    popup.Create();
    EXPECT_EQ(popup.HitTest(270, 5), 0);
    EXPECT_EQ(popup.HitTest(250, 180), 1);
    EXPECT_EQ(popup.HitTest(100, 30), 2);
    EXPECT_EQ(popup.HitTest(100, 100), 3);
    EXPECT_EQ(popup.HitTest(2, 2), -1);
    EXPECT_EQ(popup.HitTest(300, 1), -1); // right edge exclusive
}

TEST(MiniNewsPopup, WrappedTextIndentsAndBreaksOnCrLf)
{
    // avg 6, max 12, from (8, 51), limit 284.
    const auto g = MiniNewsPopup::LayoutWrappedText(QStringLiteral("ab\r\ncd"), 6, 12, 8, 51, 284);
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[0].pos, QPoint(8 + 12, 51)); // two average widths in
    EXPECT_EQ(g[1].pos, QPoint(8 + 18, 51));
    EXPECT_EQ(g[2].pos, QPoint(8, 51 + 22)); // CR LF: next line at the left edge, 22 lower
    EXPECT_EQ(g[3].pos, QPoint(14, 73));

    const auto lf = MiniNewsPopup::LayoutWrappedText(QStringLiteral("a\nb\tc"), 6, 12, 8, 51, 284);
    ASSERT_EQ(lf.size(), 3u);
    EXPECT_EQ(lf[1].pos, QPoint(8, 73));
    EXPECT_EQ(lf[2].pos, QPoint(8 + 6 + 24, 73)); // tab: four average widths
}

TEST(MiniNewsPopup, WrappedTextWrapsAfterTheLimitAndKeepsIdeographsWhole)
{
    // Ideographs advance by the maximum width; the line breaks after the character that passes the limit.
    const QString text = QString(30, QChar(0x503A)); // 债 x 30
    const auto g = MiniNewsPopup::LayoutWrappedText(text, 6, 12, 8, 51, 284);
    ASSERT_EQ(g.size(), 30u);
    EXPECT_EQ(g[0].pos, QPoint(20, 51));
    EXPECT_EQ(g[1].pos, QPoint(32, 51));
    // 20 + 12k > 284 first for k = 23: character 22 is the last on line one.
    EXPECT_EQ(g[22].pos, QPoint(20 + 12 * 22, 51));
    EXPECT_EQ(g[23].pos, QPoint(8, 73));
    EXPECT_EQ(g[29].pos.y(), 73);

    // Six lines of text run below the body area: nothing is clipped.
    const auto tall = MiniNewsPopup::LayoutWrappedText(QStringLiteral("1\n2\n3\n4\n5\n6\n7"), 6, 12, 8, 51, 284);
    EXPECT_EQ(tall.back().pos.y(), 51 + 6 * 22);
    EXPECT_GT(tall.back().pos.y(), 51 + 114);

    // A surrogate pair is one character.
    const auto emoji = MiniNewsPopup::LayoutWrappedText(QString::fromUtf8("\xF0\x9F\x98\x80x"), 6, 12, 8, 51, 284);
    ASSERT_EQ(emoji.size(), 2u);
    EXPECT_EQ(emoji[1].pos.x(), 20 + 12);
}

TEST(MiniNewsPopup, ShowPlacesItAtTheBottomRightOfTheWorkArea)
{
    MiniNewsPopup popup;
    ASSERT_EQ(popup.Create(), 1);
    ShowNotice(popup, QStringLiteral("系统提醒"), QStringLiteral("您有一笔债权即将到期。"));
    QWidget* w = popup.Window();
    ASSERT_TRUE(w->isVisible());
    const QRect work = w->screen()->availableGeometry();
    EXPECT_EQ(w->geometry().right(), work.right());
    EXPECT_EQ(w->geometry().bottom(), work.bottom());
    EXPECT_EQ(popup.Title(), QStringLiteral("系统提醒"));
    EXPECT_EQ(popup.Items()[3].text, QStringLiteral("您有一笔债权即将到期。"));
    EXPECT_EQ(popup.HideAfterClick(), 0);

    // The composed picture: the close box in its normal state comes from the skin strip at y 60.
    const QImage shot = w->grab().toImage();
    const QImage skin = Skin().toImage();
    EXPECT_EQ(shot.pixelColor(262, 3), skin.pixelColor(2, 62));
    // Text was drawn into the body area in the item colour somewhere.
    bool bodyInk = false;
    for (int y = 51; y < 80 && !bodyInk; ++y)
        for (int x = 8; x < 292 && !bodyInk; ++x) {
            const QColor c = shot.pixelColor(x, y);
            bodyInk = c.blue() > c.red() + 40 && c.red() < 80;
        }
    EXPECT_TRUE(bodyInk);
}

TEST(MiniNewsPopup, BodyClicksDoNothingAndOnlyTheCloseBoxHides)
{
    MiniNewsPopup popup;
    popup.Create();
    ShowNotice(popup, QStringLiteral("债权转让提醒"), QStringLiteral("text"));
    int opened = 0;
    SetOpenUrlHook([&](const QUrl&) { ++opened; });
    QWidget* w = popup.Window();

    for (QPoint p : { QPoint(100, 100), QPoint(100, 30), QPoint(250, 180) }) {
        QTest::mouseMove(w, p);
        EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
        Click(w, p);
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_EQ(opened, 0);
    Click(w, QPoint(270, 8));
    EXPECT_FALSE(w->isVisible());
    SetOpenUrlHook(nullptr);
}

TEST(MiniNewsPopup, LinkedBodyOpensOnlyWebAddresses)
{
    MiniNewsPopup popup;
    popup.Create();
    ShowNotice(popup, QStringLiteral("t"), QStringLiteral("body"));
    QList<QUrl> opened;
    SetOpenUrlHook([&](const QUrl& u) { opened << u; });
    QWidget* w = popup.Window();

    popup.SetLink(QStringLiteral("https://example.invalid/notice?id=1"));
    QTest::mouseMove(w, QPoint(100, 100));
    EXPECT_EQ(w->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(w, QPoint(270, 8));
    EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor); // never a hand over the close box
    Click(w, QPoint(100, 100));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("https"));
    EXPECT_TRUE(w->isVisible()); // hide-after-click is 0

    popup.SetLink(QStringLiteral("file:///etc/passwd"));
    Click(w, QPoint(100, 100));
    EXPECT_EQ(opened.size(), 1);

    // With hide-after-click set (as constructed), a click on a linked item also hides.
    popup.SetHideAfterClick(1);
    popup.SetLink(QStringLiteral("http://example.invalid/"));
    Click(w, QPoint(100, 30));
    EXPECT_EQ(opened.size(), 2);
    EXPECT_FALSE(w->isVisible());
    SetOpenUrlHook(nullptr);
}

TEST(MiniNewsPopup, PressAndReleaseOnDifferentItemsIsNoClick)
{
    MiniNewsPopup popup;
    popup.Create();
    ShowNotice(popup, QStringLiteral("t"), QStringLiteral("b"));
    QWidget* w = popup.Window();
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(270, 8));
    EXPECT_EQ(popup.PressedIndex(), 0);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QCoreApplication::processEvents();
    EXPECT_EQ(popup.PressedIndex(), -1);
    EXPECT_TRUE(w->isVisible());
}

TEST(MiniNewsPopup, PressOutsideEveryItemDragsThePopup)
{
    MiniNewsPopup popup;
    popup.Create();
    ShowNotice(popup, QStringLiteral("t"), QStringLiteral("b"));
    QWidget* w = popup.Window();
    w->move(100, 100);
    const QPoint before = w->pos();
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(3, 180));
    QTest::mouseMove(w, QPoint(23, 170));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(23, 170));
    EXPECT_EQ(w->pos(), before + QPoint(20, -10));
    EXPECT_TRUE(w->isVisible());
}

TEST(MiniNewsPopup, ANewNoticeReplacesTheShownOne)
{
    MiniNewsPopup popup;
    popup.Create();
    ShowNotice(popup, QStringLiteral("系统提醒"), QStringLiteral("one"));
    ShowNotice(popup, QStringLiteral("债权转让提醒"), QStringLiteral("two"));
    EXPECT_TRUE(popup.Window()->isVisible());
    EXPECT_EQ(popup.Title(), QStringLiteral("债权转让提醒"));
    EXPECT_EQ(popup.Items()[3].text, QStringLiteral("two"));
}

TEST(MiniNewsPopup, DestroyingTheWindowFreesItemsAndCreateWorksAgain)
{
    MiniNewsPopup popup;
    popup.Create();
    popup.SetLink(QStringLiteral("http://example.invalid/"));
    popup.Destroy();
    EXPECT_EQ(popup.Window(), nullptr);
    EXPECT_FALSE(popup.HasItems());
    EXPECT_TRUE(popup.Link().isEmpty());
    EXPECT_EQ(popup.Redraw(), 0);
    popup.ShowAtBottomRight(); // no window: nothing happens
    EXPECT_EQ(popup.Create(), 1);
    EXPECT_TRUE(popup.HasItems());
}

} // namespace

} // namespace mininewspopuptest
