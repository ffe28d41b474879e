// The paged list view base and its pager row: page texts and enabled buttons by total
// and format, the clamp, the page jump, rows keeping their ids as text, the selection
// and date-range rules.
#include "app/MessageBox.h"
#include "net/AppMessage.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CMyListCtrl.h"
#include "ui/CPagedListView.h"
#include "ui/CPagerBar.h"
#include "ui/TextLimit.h"
#include "support/BoxRecorder.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace pagedlisttest {

namespace {

// A minimal list view that notes the queries and messages the base class passes on, so the tests
// need no server.
class TestListView : public CPagedListView {
public:
    // The view names two columns with their share of the width. The base puts two of its own in
    // front, so the first value of a row lands in column 2.
    explicit TestListView(const Options& o = {})
        : CPagedListView(
            nullptr, { { QStringLiteral("编号"), 0.2 }, { QStringLiteral("数额"), 0.3, Qt::AlignRight } }, o)
    {
    }
    // Runs when the base wants a page. RequestPage counts from 1 while the page index counts from
    // 0, so index 2 is noted as 3.
    void QueryPage() override { requested.push_back(Pager().RequestPage()); }
    std::vector<int> requested;
    int messages = 0;

protected:
    void OnAppMessage(AppEvent&) override { ++messages; }
};

// "first previous next last" as 0/1.
std::string Enabled(const CPagerBar& bar)
{
    std::string s;
    // The order of this list is the order of the digits: "0011" is the first of several pages,
    // "1100" the last.
    for (const QPushButton* b : { bar.FirstButton(), bar.PreviousButton(), bar.NextButton(), bar.LastButton() })
        s += b->isEnabled() ? '1' : '0';
    return s;
}

} // namespace

TEST(PagerBar, StartsDisabledWithTheTemplateText)
{
    CPagerBar bar;
    EXPECT_EQ(bar.PageText(), QStringLiteral("第 0 页  总页数:0  总条数:0"));
    EXPECT_EQ(Enabled(bar), "0000");
    // The bar is not shown in this test, so isVisible would be false in either case. isVisibleTo
    // tells whether the button would appear together with its bar.
    EXPECT_FALSE(bar.JumpButton()->isVisibleTo(&bar));
    EXPECT_EQ(bar.LastButton()->text(), QStringLiteral("尾页"));
    EXPECT_EQ(bar.LastButton()->accessibleName(), QStringLiteral("尾页"));
}

TEST(PagerBar, TotalsGiveTextsAndEnabledButtonsPerFormat)
{
    struct Case {
        long long total;
        int index; // page index before the reply
        CPager::Format format;
        const char* text;
        const char* enabled; // first previous next last
        bool jump; // page count above 1
    };
    // With 12 records a page, 12 records fill one page, 13 need two and 25 three. The formats
    // differ in their blanks, which must match exactly. A total of -1 counts as no pages but is
    // still displayed as sent.
    const Case cases[] = {
        { 0, 0, CPager::Format::Standard, "第 0 页  总页数:0  总条数:0", "0000", false },
        { 12, 0, CPager::Format::Standard, "第 1 页  总页数:1  总条数:12", "0000", false },
        { 13, 0, CPager::Format::Standard, "第 1 页  总页数:2  总条数:13", "0011", true },
        { 13, 1, CPager::Format::Wide, "第 2 页   总页数:2    总条数:13 ", "1100", true },
        { 25, 1, CPager::Format::Holdings, "第 2 页   总页数:3   总条数:25", "1111", true },
        { 25, 0, CPager::Format::Wide, "第 1 页   总页数:3    总条数:25 ", "0011", true },
        { -1, 1, CPager::Format::Standard, "第 0 页  总页数:0  总条数:-1", "0000", false },
    };
    for (const Case& c : cases) {
        CPagerBar bar(nullptr, 12, c.format);
        bar.SetJumpVisible(true);
        // The index is set first, because SetTotal works out the text and the enabled buttons from
        // it.
        bar.Pager().SetPageIndex(c.index);
        bar.SetTotal(c.total, c.total > 0);
        EXPECT_EQ(bar.PageText(), QString::fromUtf8(c.text)) << c.total;
        EXPECT_EQ(Enabled(bar), c.enabled) << c.total;
        EXPECT_EQ(bar.JumpButton()->isEnabled(), c.jump) << c.total;
        EXPECT_EQ(bar.PageEdit()->isEnabled(), c.jump) << c.total;
    }
}

TEST(PagerBar, ClampMovesAVanishedPageBackOnlyWhenAsked)
{
    CPagerBar kept;
    // Without the clamp the index may point behind the last page: 13 records give indexes 0 and 1,
    // and 2 stays as it is.
    kept.Pager().SetPageIndex(2);
    kept.SetTotal(13, true); // two pages: index 2 is gone
    EXPECT_EQ(kept.Pager().PageIndex(), 2);

    CPagerBar clamped;
    // With the clamp, SetTotal moves index 2 to the last page, index 1.
    clamped.SetClampIndex(true);
    clamped.Pager().SetPageIndex(2);
    clamped.SetTotal(13, true);
    EXPECT_EQ(clamped.Pager().PageIndex(), 1);
    EXPECT_EQ(clamped.PageText(), QStringLiteral("第 2 页  总页数:2  总条数:13"));
    // With no pages the index becomes 0, not -1, while the text shows page 0.
    clamped.SetTotal(0, false);
    EXPECT_EQ(clamped.Pager().PageIndex(), 0);
    EXPECT_EQ(clamped.PageText(), QStringLiteral("第 0 页  总页数:0  总条数:0"));
}

TEST(PagerBar, JumpInputs)
{
    qvtest::BoxRecorder boxes;
    CPagerBar::Texts texts;
    texts.jumpInvalid = QStringLiteral("跳转页数输入有误，请重新输入");
    texts.jumpTooLarge = QStringLiteral("转到的页面已经超出最大页数");
    struct Case {
        const char* input;
        const char* message; // empty: no box
        int index; // index afterwards
        int requests;
    };
    // There are three pages, so "3" moves to index 2 and asks once, and "4" is too large. Blank
    // input does nothing. "99999999999" does not fit into 32 bits but must still be reported as
    // too large, not as invalid.
    const Case cases[] = {
        { "", "", 0, 0 },
        { "  ", "", 0, 0 },
        { "0", "跳转页数输入有误，请重新输入", 0, 0 },
        { "ab", "跳转页数输入有误，请重新输入", 0, 0 },
        { "-2", "跳转页数输入有误，请重新输入", 0, 0 },
        { "4", "转到的页面已经超出最大页数", 0, 0 },
        { "99999999999", "转到的页面已经超出最大页数", 0, 0 },
        { "3", "", 2, 1 },
    };
    for (const Case& c : cases) {
        CPagerBar bar;
        bar.SetTexts(texts);
        bar.SetJumpVisible(true);
        bar.SetTotal(25, true);
        int requests = 0;
        QObject::connect(&bar, &CPagerBar::pageRequested, [&] { ++requests; });
        // The records outlast a round of the loop, so without this a silent case would see the
        // message of the case before.
        MessageBoxHook::Clear();
        bar.PageEdit()->setText(QString::fromUtf8(c.input));
        bar.OnJump();
        EXPECT_EQ(boxes.lastText(), QString::fromUtf8(c.message)) << c.input;
        EXPECT_EQ(bar.Pager().PageIndex(), c.index) << c.input;
        EXPECT_EQ(requests, c.requests) << c.input;
    }
}

TEST(PagerBar, ButtonsMoveAndAsk)
{
    CPagerBar bar;
    bar.SetTotal(25, true);
    std::vector<int> asked;
    // The page is read inside the signal, which shows that the index has already moved when the
    // view is told to query.
    QObject::connect(&bar, &CPagerBar::pageRequested, [&] { asked.push_back(bar.Pager().RequestPage()); });
    // From index 0 of three pages: previous does nothing, next asks for page 2, last for page 3,
    // next does nothing at the end, and first asks for page 1.
    bar.OnPrevious(); // not possible: nothing
    bar.OnNext();
    bar.OnLast();
    bar.OnNext(); // beyond the last page: nothing
    bar.OnFirst();
    EXPECT_EQ(asked, (std::vector<int> { 2, 3, 1 }));
    CPagerBar empty;
    int emptyAsks = 0;
    QObject::connect(&empty, &CPagerBar::pageRequested, [&] { ++emptyAsks; });
    // The slot is called directly, since the button is disabled while there are no pages.
    empty.OnLast(); // no pages: page 0 is asked again
    EXPECT_EQ(empty.Pager().PageIndex(), 0);
    EXPECT_EQ(emptyAsks, 1);
}

TEST(PagedListView, ColumnsRowsAndIdsAsText)
{
    TestListView view;
    view.resize(1000, 500);
    // The column widths checked at the end follow from the width of the view, so it gets its size
    // and is shown first.
    view.show();
    CMyListCtrl* list = view.List();
    ASSERT_EQ(list->GetColumnCount(), 4);
    EXPECT_EQ(list->horizontalHeaderItem(1)->text(), QStringLiteral("序号"));
    EXPECT_EQ(list->GetRowHeight(), 33);
    view.BeginFill();
    // 4294967297 is 2^32 + 1. An id squeezed into 32 bits would come back as 1, so this shows that
    // ids stay text; "x7" below could not pass through a number at all.
    view.AddRow({ QStringLiteral("A-1"), QStringLiteral("1,000.00") }, QStringLiteral("4294967297"));
    view.AddRow({ QStringLiteral("A-2"), QStringLiteral("2.00") }, QStringLiteral("x7"));
    view.EndFill(2);
    // The running number comes from the view and counts from 1; AddRow is given just the row's own
    // values.
    EXPECT_EQ(list->GetItemText(1, 1), QStringLiteral("2"));
    EXPECT_EQ(list->GetItemText(0, 2), QStringLiteral("A-1"));
    EXPECT_EQ(view.RowId(0), QStringLiteral("4294967297"));
    EXPECT_EQ(view.PageText(), QStringLiteral("第 1 页  总页数:1  总条数:2"));
    // Widths are fractions of the client width.
    const int w = view.contentsRect().width();
    // The product is cut to whole pixels, and the expected value is cut in the same way.
    EXPECT_EQ(list->columnWidth(1), int(w * 0.08));
    EXPECT_EQ(list->columnWidth(3), int(w * 0.3));
}

TEST(PagedListView, SelectedRecordIdNeedsANumberAboveZero)
{
    qvtest::BoxRecorder boxes;
    CPagedListView::Options o;
    o.noSelectionText = QStringLiteral("请先选择");
    TestListView view(o);
    view.BeginFill();
    // The first id is valid although it exceeds 32 bits. The other two, a text and a zero, must be
    // treated as if no row were selected.
    view.AddRow({ QStringLiteral("a") }, QStringLiteral("4294967297"));
    view.AddRow({ QStringLiteral("b") }, QStringLiteral("abc"));
    view.AddRow({ QStringLiteral("c") }, QStringLiteral("0"));
    view.EndFill(3);
    EXPECT_TRUE(view.SelectedRecordId().isEmpty()); // nothing selected
    EXPECT_EQ(boxes.lastText(), QStringLiteral("请先选择"));
    view.List()->SelectRow(0);
    EXPECT_EQ(view.SelectedRecordId(), QStringLiteral("4294967297"));
    for (int row : { 1, 2 }) {
        // The text is the same in both rounds, so the old box has to go or the second round would
        // pass without showing one.
        MessageBoxHook::Clear();
        view.List()->SelectRow(row);
        EXPECT_TRUE(view.SelectedRecordId().isEmpty());
        EXPECT_EQ(boxes.lastText(), QStringLiteral("请先选择"));
    }
}

TEST(PagedListView, DateRangeRefusesAStartAfterTheEnd)
{
    qvtest::BoxRecorder boxes;
    TestListView view;
    CCheckableDateEdit start, end;
    QString a, b;
    // An unticked date gives an empty text and takes no part in the comparison.
    start.SetChecked(false);
    end.SetChecked(false);
    EXPECT_TRUE(view.ReadDateRange(&start, &end, a, b));
    EXPECT_TRUE(a.isEmpty() && b.isEmpty());
    start.SetChecked(true);
    end.SetChecked(true);
    // The start is later in the day than the end, 23:00 against 1:00, yet the range passes: days
    // are compared, not times.
    start.SetDateTime(QDateTime(QDate(2024, 3, 2), QTime(23, 0)));
    end.SetDateTime(QDateTime(QDate(2024, 3, 2), QTime(1, 0)));
    EXPECT_TRUE(view.ReadDateRange(&start, &end, a, b)); // equal days pass
    EXPECT_EQ(a, QStringLiteral("2024-03-02"));
    // One day earlier is enough for the refusal and its message.
    end.SetDateTime(QDateTime(QDate(2024, 3, 1), QTime(1, 0)));
    EXPECT_FALSE(view.ReadDateRange(&start, &end, a, b));
    EXPECT_EQ(boxes.lastText(), QStringLiteral("开始日期不能大于结束日期！"));
}

TEST(PagedListView, PagerButtonsQueryAndMessagesArrive)
{
    TestListView view;
    view.BeginFill();
    view.AddRow({ QStringLiteral("a") }, QStringLiteral("1"));
    // 30 records make three pages of 12, so the next button leads to page 2 and the last button to
    // page 3.
    view.EndFill(30);
    view.PagerBar()->NextButton()->click();
    view.PagerBar()->LastButton()->click();
    view.QueryFirstPage();
    EXPECT_EQ(view.requested, (std::vector<int> { 2, 3, 1 }));
    // The count is checked right after the call, so the message has to reach OnAppMessage before
    // SendAppMessage returns.
    SendAppMessage(&view, 1436);
    EXPECT_EQ(view.messages, 1);
}

TEST(CheckableDateEdit, LabelNamesTheTickBoxAndTheEdit)
{
    CCheckableDateEdit picker;
    // The picker consists of two widgets that can each take the focus, so a screen reader needs
    // the name on both.
    picker.SetAccessibleLabel(QStringLiteral("到期日期"));
    EXPECT_EQ(picker.CheckBox()->accessibleName(), QStringLiteral("到期日期"));
    EXPECT_EQ(picker.Editor()->accessibleName(), QStringLiteral("到期日期"));
}

TEST(TextLimit, TypedTextIsCutAtTheGbkByteLimit)
{
    QLineEdit edit;
    // The limit counts GBK bytes, not characters: a letter takes one, a Chinese character two.
    LimitTextBytes(&edit, 5);
    // QLineEdit does not emit textEdited for setText, so a text set by the program may exceed the
    // limit.
    edit.setText(QStringLiteral("程序设定的长文本")); // set by the program: kept
    EXPECT_EQ(edit.text(), QStringLiteral("程序设定的长文本"));
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    edit.insert(QStringLiteral("债权人")); // 2 + 6 bytes: only one character fits
    emit edit.textEdited(edit.text());
    // "ab" and the first character take 4 bytes and a second would make 6, so the fifth byte stays
    // unused: the cut falls between characters and does not split one.
    EXPECT_EQ(edit.text(), QStringLiteral("ab债"));
}

} // namespace pagedlisttest
