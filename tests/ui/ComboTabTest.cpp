// Tooltip combo box and tab sheet.
#include "ui/CTTComboBox.h"
#include "ui/CTabSheet.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace combotabtest {

TEST(CTTComboBox, TipShowsOnlyForClippedTextOrAnOwnTip)
{
    // The static tip calls work on one window shared by the boxes and gone once the last box is
    // deleted, so a box has to exist while they run.
    CTTComboBox box;
    const QRect target(100, 100, 80, 20);
    EXPECT_FALSE(CTTComboBox::ShowTip(QStringLiteral("短"), target, false));
    EXPECT_FALSE(CTTComboBox::TipVisible());
    const QString wide = QStringLiteral("中国某某某某省某某市某某区信息技术服务有限公司");
    EXPECT_TRUE(CTTComboBox::ShowTip(wide, target, false));
    EXPECT_TRUE(CTTComboBox::TipVisible());
    EXPECT_EQ(CTTComboBox::TipText(), wide);
    const QRect tip = CTTComboBox::TipGeometry();
    // The tip starts 2 pixels up and left of the target, 100 - 2 = 98, and a text too wide for the
    // cell makes it wider than the 80 pixel target plus 2 pixels on either side.
    EXPECT_EQ(tip.topLeft(), QPoint(98, 98));
    EXPECT_GT(tip.width(), target.width() + 4);
    EXPECT_TRUE(CTTComboBox::ShowTip(QStringLiteral("短"), target, true)); // an entry's own tip
    CTTComboBox::HideTip();
}

TEST(CTTComboBox, ListEntriesShowTheirTipAndDisabledOnesCannotBeClicked)
{
    // Row 0 has a text that fits, row 1 one that is clipped at this width, row 2 is disabled, and
    // row 3 fits but carries a tip of its own.
    CTTComboBox box;
    box.addItems({ QStringLiteral("制造业"), QStringLiteral("信息传输、软件和信息技术服务业以及其他相关的服务行业"),
        QStringLiteral("金融业"), QStringLiteral("房地产业") });
    box.SetItemDisabled(2);
    box.SetItemTip(3, QStringLiteral("含物业管理"));
    box.resize(120, 24);
    box.show();
    box.showPopup();
    QAbstractItemView* list = box.view();
    ASSERT_TRUE(list->isVisible());
    auto moveTo = [&](int row) {
        const QRect r = list->visualRect(list->model()->index(row, 0));
        const QPoint p(r.left() + 10, r.center().y());
        // The move goes straight to the list's viewport, so the result does not depend on where
        // the real cursor is.
        QMouseEvent move(
            QEvent::MouseMove, p, list->viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
    };
    moveTo(0);
    EXPECT_EQ(box.ShownItem(), 0);
    EXPECT_FALSE(CTTComboBox::TipVisible());
    moveTo(1);
    EXPECT_EQ(box.ShownItem(), 1);
    EXPECT_TRUE(CTTComboBox::TipVisible());
    moveTo(3);
    EXPECT_TRUE(CTTComboBox::TipVisible());
    // An entry's own tip replaces its text in the tip window; it is not added to it.
    EXPECT_EQ(CTTComboBox::TipText(), QStringLiteral("含物业管理"));

    const QPoint disabled = list->visualRect(list->model()->index(2, 0)).topLeft() + QPoint(10, 5);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, disabled);
    // A combo box selects index 0 when items are added to an empty one, so 0 here means that the
    // click on row 2 changed nothing.
    EXPECT_EQ(box.currentIndex(), 0);
    const QPoint enabled = list->visualRect(list->model()->index(1, 0)).topLeft() + QPoint(10, 5);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, enabled);
    EXPECT_EQ(box.currentIndex(), 1);
    box.hidePopup();
    EXPECT_FALSE(CTTComboBox::TipVisible());
}

TEST(CTTComboBox, WheelStepsOverDisabledEntries)
{
    CTTComboBox box;
    box.addItems({ "a", "b", "c", "d" });
    box.SetItemDisabled(1);
    box.setCurrentIndex(0);
    auto wheel = [&](int delta) {
        // The turn is passed as angle delta, with an empty pixel delta; 120 is one notch, and a
        // negative value moves down the list.
        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(&box, &e);
    };
    // One notch down from 0 passes the disabled 1 and lands on 2; one notch up passes it again,
    // back to 0.
    wheel(-120);
    EXPECT_EQ(box.currentIndex(), 2);
    wheel(120);
    EXPECT_EQ(box.currentIndex(), 0);
}

TEST(CTTComboBox, SharedTipWindowGoesWithTheLastBox)
{
    // The boxes are on the heap so that the test picks the moment each one goes: after the first
    // the same window must still be there, after the second the pointer must be null.
    auto* a = new CTTComboBox;
    auto* b = new CTTComboBox;
    QWidget* tip = CTTComboBox::SharedTipWindow();
    ASSERT_NE(tip, nullptr);
    delete a;
    EXPECT_EQ(CTTComboBox::SharedTipWindow(), tip);
    delete b;
    EXPECT_EQ(CTTComboBox::SharedTipWindow(), nullptr);
}

TEST(CTabSheet, KeepsSixteenPagesAndShowsOnlyPageZeroBelowTheTabs)
{
    CTabSheet sheet;
    sheet.resize(400, 300);
    QList<QLabel*> pages;
    // Indices 0 to 15 are accepted, and the seventeenth page, i = 16, is refused.
    for (int i = 0; i < 17; ++i) {
        auto* page = new QLabel(QStringLiteral("页%1").arg(i));
        pages << page;
        const bool added = sheet.AddPage(page, 2000 + i, QStringLiteral("标签%1").arg(i));
        EXPECT_EQ(added, i < 16) << i;
    }
    // The refused page did not go to the sheet, so it is deleted here; taking it off the list also
    // leaves just the accepted pages for the loops below.
    delete pages.takeLast();
    EXPECT_EQ(sheet.GetPageCount(), 16);
    sheet.Show();
    sheet.show();
    EXPECT_EQ(sheet.TabBar()->count(), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(pages[i]->isVisible(), i == 0) << i;
    // tabRect is relative to the tab bar, while the pages are placed in the sheet's coordinates,
    // so the bar's position is added first.
    const QRect tab0 = sheet.TabBar()->tabRect(0).translated(sheet.TabBar()->pos());
    EXPECT_EQ(pages[0]->y(), tab0.top() + tab0.height() + 1);
    EXPECT_EQ(pages[0]->x(), tab0.left());
    EXPECT_EQ(pages[0]->width(), 400 - tab0.left() - 2);
    // The page begins 1 pixel below the tab, so taking off 3 leaves a 2 pixel margin at the
    // bottom, the same as on the right.
    EXPECT_EQ(pages[0]->height(), 300 - (tab0.top() + tab0.height()) - 3);
    EXPECT_EQ(sheet.GetTemplateId(3), 2003);
}

TEST(CTabSheet, SetCurSelAndTabClicks)
{
    CTabSheet sheet;
    sheet.resize(400, 300);
    QLabel p0("0"), p1("1"), p2("2");
    sheet.AddPage(&p0, 1, "a");
    sheet.AddPage(&p1, 2, "b");
    sheet.AddPage(&p2, 3, "c");
    sheet.Show();
    sheet.show();
    // SetCurSel returns the index selected before the call, or -1 for an index without a page,
    // which leaves the shown page as it is. That is why selecting 2 below returns 0.
    EXPECT_EQ(sheet.SetCurSel(0), 0);
    EXPECT_EQ(sheet.SetCurSel(3), -1);
    EXPECT_EQ(sheet.SetCurSel(-1), -1);
    EXPECT_TRUE(p0.isVisible());
    EXPECT_EQ(sheet.SetCurSel(2), 0);
    EXPECT_TRUE(p2.isVisible());
    EXPECT_FALSE(p0.isVisible());
    EXPECT_EQ(sheet.TabBar()->currentIndex(), 2);

    // The spy is attached after the SetCurSel calls, so it counts the tab clicks alone.
    QSignalSpy changed(&sheet, &CTabSheet::pageChanged);
    QTabBar* bar = sheet.TabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center()); // already selected
    EXPECT_EQ(changed.count(), 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(sheet.GetCurSel(), 1);
    EXPECT_TRUE(p1.isVisible());
    EXPECT_FALSE(p2.isVisible());
    EXPECT_EQ(changed.count(), 1);
    // The pages belong to the host; the sheet must let go of them first.
    p0.setParent(nullptr);
    p1.setParent(nullptr);
    p2.setParent(nullptr);
}

} // namespace combotabtest
