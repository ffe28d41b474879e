// List controls: row colours and selection, colour rules, fixed columns, row buttons.
#include "TestWidgets.h"
#include "ui/CMyListCtrl.h"
#include "ui/CMyListCtrlEx.h"
#include "app/Skin.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace listctrltest {

namespace {

// Colour of an empty cell's middle as painted.
QRgb CellPixel(CMyListCtrl& list, int row, int column)
{
    // The picture covers the whole widget with its header, while visualRect counts from the
    // viewport, so the point is mapped before it is read; otherwise it would be off by the
    // header's height.
    const QImage shot = list.grab().toImage();
    const QRect r = list.visualRect(list.model()->index(row, column));
    const QPoint p = list.viewport()->mapTo(&list, r.center());
    return shot.pixel(p);
}

// Looks for the colour anywhere in one cell, because text covers only some of its pixels and its
// smoothed edges are blends. The last argument of SameColor leaves room for those.
bool RowHasColor(CMyListCtrl& list, int row, int column, const QColor& color)
{
    const QImage shot = list.grab().toImage();
    const QRect r = list.visualRect(list.model()->index(row, column));
    const QRect area(list.viewport()->mapTo(&list, r.topLeft()), r.size());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (SameColor(shot.pixel(x, y), color, 40))
                return true;
    return false;
}

// A row may have fewer texts than there are columns; the cells left over stay empty, which is what
// CellPixel needs to read a plain background. The width leaves 40 pixels beyond the columns.
void FillList(CMyListCtrl& list, int columns, const QList<QStringList>& rows)
{
    for (int c = 0; c < columns; ++c)
        list.InsertColumn(c, QStringLiteral("列%1").arg(c), Qt::AlignLeft, 90);
    for (const auto& r : rows)
        list.AppendRow(r);
    list.resize(columns * 90 + 40, 220);
    list.show();
}

} // namespace

TEST(CMyListCtrl, AlternatesRowColoursAndPaintsSelectionWhiteOnBlue)
{
    CMyListCtrl list;
    // Each row has a single text, so column 1 is empty and its middle shows the background only.
    FillList(list, 2, { { QStringLiteral("a") }, { QStringLiteral("b") }, { QStringLiteral("c") } });
    EXPECT_TRUE(SameColor(CellPixel(list, 0, 1), QColor(227, 239, 255)));
    EXPECT_TRUE(SameColor(CellPixel(list, 1, 1), QColor(246, 250, 253)));
    EXPECT_TRUE(SameColor(CellPixel(list, 2, 1), QColor(227, 239, 255)));

    // One row of each background colour is selected, since the selection has to replace both.
    for (int row : { 0, 1 }) {
        list.SelectRow(row);
        EXPECT_EQ(list.GetSelectedRow(), row);
        EXPECT_TRUE(SameColor(CellPixel(list, row, 1), QColor(51, 153, 255))) << row;
        EXPECT_EQ(list.GetRowColors(row, true).text, QColor(Qt::white));
    }
}

TEST(CMyListCtrl, KeepsItsOwnTextsAndData)
{
    CMyListCtrl list;
    FillList(list, 3, {});
    QString text = QStringLiteral("债权");
    // The list is empty, so the requested position 5 ends up as row 0. The string is changed right
    // afterwards to prove that the list keeps its own copy.
    const int row = list.InsertItem(5, text);
    text = QStringLiteral("changed");
    EXPECT_EQ(row, 0);
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("债权"));
    EXPECT_TRUE(list.SetItemData(0, 4711));
    EXPECT_EQ(list.GetItemData(0), 4711);
    // There is no row 3; the call reports that and does not create one.
    EXPECT_FALSE(list.SetItemText(3, 0, QStringLiteral("x")));
    list.SetRowHeight(33);
    EXPECT_EQ(list.rowHeight(0), 33);
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
}

struct ModeCase {
    int mode;
    int column;
    QString text;
    QColor expected;
};

TEST(CMyListCtrlEx, ColourRulesOnSkinBackground)
{
    // The skin id is shared by the whole process and decides the row background, so each test that
    // depends on it sets it first.
    Skin::SetCurrentId(215);
    const QColor green(34, 177, 76);
    const QColor red(255, 0, 0);
    const QColor plain(Qt::black);
    // Each mode looks at one column: 3 at column 2 for the creator mark, 2 at column 3, and 1 at
    // column 4. Modes 1 and 2 need the exact text, so a trailing space is enough to lose the
    // green. Mode 0 colours nothing, even with a text that mode 2 would match.
    const ModeCase cases[] = {
        { 3, 2, QStringLiteral("王五（创建者）"), red },
        { 3, 2, QStringLiteral("王五"), plain },
        { 2, 3, QStringLiteral("否"), green },
        { 2, 3, QStringLiteral("否 "), plain },
        { 1, 4, QStringLiteral("已开户"), green },
        { 1, 4, QStringLiteral("未开户"), plain },
        { 0, 3, QStringLiteral("否"), plain },
    };
    for (const auto& c : cases) {
        CMyListCtrlEx list;
        FillList(list, 5, { { QStringLiteral("1") } });
        list.SetColorMode(c.mode);
        list.SetItemText(0, c.column, c.text);
        EXPECT_EQ(list.GetRowColors(0, false).text, c.expected) << c.mode << " " << c.text.toStdString();
        EXPECT_EQ(list.GetRowColors(0, false).background, QColor(213, 228, 242));
        // Selection overrides the rule's colour, so a red or green text turns white as well.
        EXPECT_EQ(list.GetRowColors(0, true).text, QColor(Qt::white));
        EXPECT_EQ(list.GetRowColors(0, true).background, QColor(51, 153, 255));
    }
}

TEST(CMyListCtrlEx, CreatorRowIsPaintedRedThenWhiteOnBlueWhenSelected)
{
    Skin::SetCurrentId(216);
    CMyListCtrlEx list;
    FillList(list, 3,
        { { QStringLiteral("1"), QStringLiteral("g"), QStringLiteral("赵六（创建者）") }, { QStringLiteral("2") } });
    list.SetColorMode(3);
    // The second row was given one text only, so this cell is empty and shows the background of
    // skin 216.
    EXPECT_TRUE(SameColor(CellPixel(list, 1, 2), QColor(235, 235, 235)));
    EXPECT_TRUE(RowHasColor(list, 0, 2, QColor(255, 0, 0)));
    list.SelectRow(0);
    // The same cell is checked before and after the selection: the red has to be gone, not merely
    // joined by the selection colour.
    EXPECT_FALSE(RowHasColor(list, 0, 2, QColor(255, 0, 0)));
    EXPECT_TRUE(RowHasColor(list, 0, 2, QColor(51, 153, 255)));
    // The usual skin is put back, because the id would otherwise stay changed for tests that run
    // later.
    Skin::SetCurrentId(215);
}

TEST(CMyListCtrlEx, FixedColumnsRefuseDividerDrags)
{
    CMyListCtrlEx list;
    for (int c = 0; c < 30; ++c)
        list.InsertColumn(c, QString::number(c), Qt::AlignLeft, 40);
    list.resize(800, 200);
    list.show();
    QHeaderView* header = list.horizontalHeader();
    // The samples sit on the edges of the fixed groups: 11 is fixed and 12 is not, 21 is not and
    // 22 is, 28 is and 29 is not.
    for (int c : { 0, 5, 11, 22, 28 })
        EXPECT_EQ(header->sectionResizeMode(c), QHeaderView::Fixed) << c;
    for (int c : { 12, 15, 21, 29 })
        EXPECT_EQ(header->sectionResizeMode(c), QHeaderView::Interactive) << c;

    auto drag = [&](int column) {
        // Thirty columns of 40 pixels need 1200, more than the 800 of the list, so the column is
        // scrolled into view before its divider is located.
        list.scrollTo(list.model()->index(0, column), QAbstractItemView::PositionAtCenter);
        // This is the last pixel of the section, close enough to the divider for the header to
        // take the press as a resize.
        const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
        const int y = header->height() / 2;
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
        QTest::mouseMove(header->viewport(), QPoint(edge + 30, y));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + 30, y));
        return header->sectionSize(column);
    };
    EXPECT_EQ(drag(5), 40);
    EXPECT_GT(drag(15), 40);

    // Double-clicking a fixed column's divider does not auto-size it either.
    list.SetItemText(0, 0, QString(40, QChar(u'宽')));
    const QString wide(40, QChar(u'宽'));
    // The wide text stands in columns 0, 5 and 29. Column 5 therefore has a reason to grow, and a
    // change of 0 shows that it was refused and not that there was nothing to fit.
    list.AppendRow({ wide, {}, {}, {}, {}, wide, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
        {}, {}, {}, {}, {}, wide });
    auto doubleClick = [&](int column) {
        list.scrollTo(list.model()->index(0, column), QAbstractItemView::PositionAtCenter);
        const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
        const int before = header->sectionSize(column);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(edge, header->height() / 2));
        return header->sectionSize(column) - before;
    };
    EXPECT_EQ(doubleClick(5), 0);
    EXPECT_GT(doubleClick(29), 0);
}

TEST(CMyListCtrlEx, RowButtonsReportTheirRowToTheParent)
{
    MessageSink parent;
    auto* list = new CMyListCtrlEx(&parent);
    list->InsertColumn(0, QStringLiteral("名称"));
    list->InsertColumn(1, QStringLiteral("操作"), Qt::AlignLeft, 160);
    // Twelve rows, so 0 to 11 are the valid ones for the ids below.
    for (int i = 0; i < 12; ++i)
        list->AppendRow({ QString::number(i) });
    parent.resize(400, 600);
    list->resize(400, 600);
    parent.show();
    QSignalSpy open(list, &CMyListCtrlEx::rowOpenClicked);
    QSignalSpy del(list, &CMyListCtrlEx::rowDeleteClicked);

    // A button's id is a base plus its row: 1236 is 1234 + 2, and the delete button's base is
    // 9989. Both belong to row 2, and the second joins the first in the same cell.
    QPushButton* view = list->AddRowButton(1236, 1, QStringLiteral("查看"));
    QPushButton* remove = list->AddRowButton(9989 + 2, 1, QStringLiteral("删除"));
    ASSERT_TRUE(view && remove);
    EXPECT_EQ(view->parentWidget(), remove->parentWidget()); // side by side in one cell
    QTest::mouseClick(view, Qt::LeftButton);
    ASSERT_EQ(parent.records.size(), 1u);
    EXPECT_EQ(parent.records[0].msg, 1433);
    // The parent gets the row, not the button's id, and the signal carries the same number.
    EXPECT_EQ(parent.records[0].wParam, 2);
    EXPECT_EQ(open.count(), 1);
    EXPECT_EQ(open.at(0).at(0).toInt(), 2);

    // An id can also be forwarded without a button: 10000 - 9989 = 11, the last row.
    EXPECT_TRUE(list->ForwardButtonClick(10000));
    EXPECT_EQ(parent.records.back().msg, 1434);
    EXPECT_EQ(parent.records.back().wParam, 11);
    EXPECT_EQ(del.count(), 1);
    // Row 20 is past the twelve rows but is still reported, so whoever receives the message cannot
    // take the row as existing. AddRowButton is stricter and returns null for row 15.
    EXPECT_TRUE(list->ForwardButtonClick(5555 + 20));
    EXPECT_EQ(parent.records.back().msg, 1438);
    EXPECT_EQ(parent.records.back().wParam, 20);

    const size_t before = parent.records.size();
    // These ids lie just outside the ranges: 1254, 10009 and 5575 are each 20 above their base,
    // and one more is refused. A refused id sends the parent nothing.
    for (int id : { 1233, 1255, 9988, 10010, 5576 })
        EXPECT_FALSE(list->ForwardButtonClick(id)) << id;
    EXPECT_EQ(parent.records.size(), before);
    EXPECT_EQ(list->AddRowButton(1234 + 15, 1, QStringLiteral("x")), nullptr); // row 15 does not exist
}

} // namespace listctrltest
