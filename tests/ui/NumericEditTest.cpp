// Numeric edit: setting values, typing, deleting, caret moves and paste.
#include "ui/CXrNumericEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

namespace numericedittest {

namespace {
// Fixes the decimal sign, separator and grouping, so the expected texts do not depend on the
// regional settings of the machine running the tests.
CXrNumericEdit::NumberFormat Pinned(int decimals = 2)
{
    CXrNumericEdit::NumberFormat f;
    f.decimalSign = u'.';
    f.separator = QStringLiteral(",");
    f.grouping = 3;
    f.decimals = decimals;
    return f;
}
} // namespace

// display is the text with separators as the user sees it; window is the same value without them,
// as GetWindowText returns it.
struct SetCase {
    QString text;
    int decimals;
    QString display;
    QString window;
};

TEST(CXrNumericEdit, SetValueTable)
{
    // Surplus decimals are cut, not rounded: "0.125" gives 0.12 and "1234.5" without decimals
    // gives 1,234. Leading zeros fall away, a missing whole part becomes 0, and "#", the mark of
    // an unfilled place, is skipped.
    const SetCase cases[] = {
        { "007.5", 2, "7.50", "7.50" },
        { "1234567", 2, "1,234,567.00", "1234567.00" },
        { "0.125", 2, "0.12", "0.12" },
        { "12.345", 2, "12.34", "12.34" },
        { "", 2, "0.00", "0.00" },
        { "", 0, "0", "0" },
        { ".5", 2, "0.50", "0.50" },
        { "1234.5", 0, "1,234", "1234" },
        { "100000", 2, "100,000.00", "100000.00" },
        { "#5", 2, "5.00", "5.00" },
    };
    for (const auto& c : cases) {
        // A new edit for each case, so no value is left over from the case before.
        CXrNumericEdit edit(Pinned(c.decimals));
        EXPECT_EQ(edit.SetValueText(c.text, false, true), 1) << c.text.toStdString();
        EXPECT_EQ(edit.DisplayText(), c.display) << c.text.toStdString();
        EXPECT_EQ(edit.GetWindowText(), c.window) << c.text.toStdString();
    }
}

TEST(CXrNumericEdit, RefusedTextsKeepTheValue)
{
    CXrNumericEdit edit(Pinned());
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("0.00"));
    edit.SetWindowText(QStringLiteral("42"));
    // Refusal is all or nothing: "1a2" does not become 1 or 12. Even "1,000" is refused, although
    // the control displays that separator itself.
    for (const char* bad : { "-5", "1a2", "1.2.3", "1,000", " 7" }) {
        EXPECT_EQ(edit.SetValueText(QString::fromUtf8(bad), false, true), 0) << bad;
        // SetWindowText gives no result to check, so the unchanged 42.00 is the proof that it
        // refuses the same texts.
        edit.SetWindowText(QString::fromUtf8(bad));
        EXPECT_EQ(edit.GetWindowText(), QStringLiteral("42.00")) << bad;
    }
    // A null QString is refused here, whereas the empty but non-null text in SetValueTable is
    // accepted by a fresh edit and gives zero.
    EXPECT_EQ(edit.SetValueText(QString(), false, true), 0);
    EXPECT_EQ(edit.GetWindowTextLength(), 5);
    // With true, the places nobody filled show as "#", so the control still knows that 42 came
    // without decimals although it displays 42.00.
    EXPECT_EQ(edit.GetValueText(true), QStringLiteral("42.##"));
}

TEST(CXrNumericEdit, DecimalPlacesReapplyTheValue)
{
    CXrNumericEdit edit(Pinned());
    edit.SetWindowText(QStringLiteral("3.5"));
    edit.SetDecimalPlaces(4);
    EXPECT_EQ(edit.DisplayText(), QStringLiteral("3.5000"));
    // Fewer places cut the stored value for good: 3.5 becomes 3, and going back to two places
    // below gives 3.00, not 3.50.
    edit.SetDecimalPlaces(0);
    EXPECT_EQ(edit.DisplayText(), QStringLiteral("3"));
    edit.SetDecimalPlaces(2);
    EXPECT_EQ(edit.DisplayText(), QStringLiteral("3.00"));
}

TEST(CXrNumericEdit, TypingFillsTheNumberWithSeparators)
{
    CXrNumericEdit edit(Pinned());
    edit.show();
    edit.setFocus();
    // The digits go in before the decimal point of the initial 0.00, whose zero gives way to them,
    // and the separators are placed to match the new length.
    QTest::keyClicks(&edit, QStringLiteral("1234567"));
    EXPECT_EQ(edit.DisplayText(), QStringLiteral("1,234,567.00"));
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("1234567.00"));
    // The decimal sign jumps behind the point; fraction digits replace the placeholders.
    QTest::keyClicks(&edit, QStringLiteral(".5"));
    EXPECT_EQ(edit.DisplayText(), QStringLiteral("1,234,567.50"));
    // Signs and letters are swallowed.
    QTest::keyClicks(&edit, QStringLiteral("-x"));
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("1234567.50"));
}

TEST(CXrNumericEdit, FullDisplayReplacesInsteadOfInserting)
{
    CXrNumericEdit edit(Pinned());
    edit.show();
    // The display is 16 characters long, past the 15 the next check asks for. From there a typed
    // digit overwrites: the 9 takes the place of the 1 instead of making 91,234,567,890.00.
    edit.SetWindowText(QStringLiteral("1234567890"));
    ASSERT_EQ(edit.DisplayText(), QStringLiteral("1,234,567,890.00"));
    ASSERT_GE(edit.DisplayText().size(), 15);
    edit.SetSel(0, 0);
    QTest::keyClick(&edit, Qt::Key_9);
    EXPECT_EQ(edit.DisplayText(), QStringLiteral("9,234,567,890.00"));
    // The caret moves on behind the overwritten digit, so further typing goes on to the next one.
    EXPECT_EQ(edit.CaretValueIndex(), 1);
}

TEST(CXrNumericEdit, DeletionAroundTheDecimalPoint)
{
    CXrNumericEdit edit(Pinned());
    edit.show();
    edit.SetWindowText(QStringLiteral("123.45"));
    // Caret right after the decimal point.
    edit.SetSel(4, 4);
    // "123.45" has no separator, so display and value positions agree, and 4 lies just behind the
    // point.
    ASSERT_EQ(edit.CaretValueIndex(), 4);
    // Backspace steps over the point and takes the digit before it, here the 3; the fraction is
    // untouched.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.DisplayText(), QStringLiteral("12.45"));
    // Delete on the decimal point removes nothing.
    edit.SetSel(2, 2);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.DisplayText(), QStringLiteral("12.45"));
    // Delete in the fraction shifts the digits left and pads.
    edit.SetSel(3, 3);
    // The caret stands before the 4. Removing it moves the 5 forward and a 0 fills the second
    // place: .45 becomes .50, and the caret stays at 3.
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.DisplayText(), QStringLiteral("12.50"));
    EXPECT_EQ(edit.CaretValueIndex(), 3);
    // A selection is deleted as a whole; the point stays.
    edit.SetSel(0, -1);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.DisplayText(), QStringLiteral("0.00"));
}

TEST(CXrNumericEdit, ArrowKeysSkipSeparators)
{
    CXrNumericEdit edit(Pinned());
    edit.show();
    edit.SetWindowText(QStringLiteral("1234.5"));
    ASSERT_EQ(edit.DisplayText(), QStringLiteral("1,234.50"));
    edit.SetSel(0, 0);
    QList<int> positions;
    // "1,234.50" has seven value characters, so seven presses reach the end at 8 and the eighth
    // stays there. The first jumps from 0 to 2, because position 1 lies before the comma.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(&edit, Qt::Key_Right);
        positions << edit.cursorPosition();
    }
    EXPECT_EQ(positions, QList<int>({ 2, 3, 4, 5, 6, 7, 8, 8 }));
    QTest::keyClick(&edit, Qt::Key_Home);
    EXPECT_EQ(edit.cursorPosition(), 0);
    QTest::keyClick(&edit, Qt::Key_Left);
    EXPECT_EQ(edit.cursorPosition(), 0);
    // Shift extends the selection by value positions.
    QTest::keyClick(&edit, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&edit, Qt::Key_Right, Qt::ShiftModifier);
    // Two presses select two digits; the comma between them is in the selected text but costs no
    // press.
    EXPECT_EQ(edit.selectedText(), QStringLiteral("1,2"));
    QTest::keyClick(&edit, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("1,234.50"));
    // A caret asked for inside a separator snaps to a value position.
    edit.SetSel(1, 1);
    EXPECT_EQ(edit.cursorPosition(), 2);
}

TEST(CXrNumericEdit, PasteFromTheMenuButNotFromTheKeyboard)
{
    CXrNumericEdit edit(Pinned());
    edit.show();
    QApplication::clipboard()->setText(QStringLiteral("8800"));
    // Ctrl+V is swallowed, so the value stays 0.00 although the clipboard holds a valid number.
    // Paste() below, called directly, does take it.
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("0.00"));
    // Pasted in front of the 0, the digits give 8,800.00 and not 88,000.00: the zero of an empty
    // whole part does not count as a digit.
    edit.SetSel(0, 0);
    edit.Paste();
    EXPECT_EQ(edit.DisplayText(), QStringLiteral("8,800.00"));
    // Pasted text that is not a number leaves the value.
    QApplication::clipboard()->setText(QStringLiteral("12abc"));
    edit.Paste();
    EXPECT_EQ(edit.DisplayText(), QStringLiteral("8,800.00"));
    // Copy gives the plain digits of the selection.
    edit.SetSel(0, 5);
    edit.Copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("8800"));
    // Cut works on the selection that Copy left in place. With the whole part gone, a 0 fills it.
    edit.Cut();
    EXPECT_EQ(edit.DisplayText(), QStringLiteral("0.00"));
}

TEST(CXrNumericEdit, InsertKeySwitchesToReplacing)
{
    CXrNumericEdit edit(Pinned());
    edit.show();
    edit.SetWindowText(QStringLiteral("123"));
    edit.SetSel(0, 0);
    QTest::keyClick(&edit, Qt::Key_Insert);
    EXPECT_FALSE(edit.InsertMode());
    // In replacing mode the 7 takes the place of the 1. After the second Insert key the 5 is put
    // in behind the 7, and nothing is lost.
    QTest::keyClick(&edit, Qt::Key_7);
    EXPECT_EQ(edit.DisplayText(), QStringLiteral("723.00"));
    QTest::keyClick(&edit, Qt::Key_Insert);
    QTest::keyClick(&edit, Qt::Key_5);
    EXPECT_EQ(edit.DisplayText(), QStringLiteral("7,523.00"));
}

TEST(CXrNumericEdit, ReadOnlyFieldsTakeTheOwnersText)
{
    CXrNumericEdit edit(Pinned());
    edit.setReadOnly(true);
    // Read-only must not block the program: SetWindowText still sets and formats the value.
    edit.SetWindowText(QStringLiteral("1500.5"));
    EXPECT_EQ(edit.DisplayText(), QStringLiteral("1,500.50"));
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("1500.50"));
}

TEST(CXrNumericEdit, MouseSelectsByValuePositions)
{
    CXrNumericEdit edit(Pinned());
    edit.resize(200, 26);
    edit.show();
    edit.SetWindowText(QStringLiteral("1234.5"));
    ASSERT_EQ(edit.DisplayText(), QStringLiteral("1,234.50"));
    // Every caret a click can give lies on a value position.
    for (int x = 0; x < 120; x += 3) {
        QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(x, 13));
        EXPECT_NE(edit.cursorPosition(), 1) << x;
    }
    QTest::mouseDClick(&edit, Qt::LeftButton, {}, QPoint(10, 13));
    EXPECT_EQ(edit.selectedText(), QStringLiteral("1,234.50"));
}

} // namespace numericedittest
