// Edit limits counted in GBK bytes: typing and pasting stop at the limit, a double-byte
// character that does not fit whole is left out, the text around an insertion stays
// whole, and text the program sets is left as it is.
#include "ui/TextLimit.h"

#include "platform/text/TextCodec.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace textlimittest {

namespace {
// Text as an input method commits it (how Chinese is typed).
void Commit(QWidget* w, const QString& text)
{
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}
} // namespace

TEST(TextLimit, LimitKeepsWhatFitsOfTheInsertion)
{
    struct Case {
        const char* before;
        const char* after;
        int max;
        const char* expected;
        int cursor;
    };
    const Case cases[] = {
        { "", "abc", 5, "abc", -1 }, // within the limit: unchanged, the cursor too
        { "abcd", "abcde", 4, "abcd", 4 }, // typing at the limit: nothing added
        { "abc", "ab中c", 4, "abc", 2 }, // a Chinese character needs two bytes: left out whole
        { "ab", "ab中文", 5, "ab中", 3 }, // paste: what fits is kept
        { "", "中文中文中", 7, "中文中", 3 }, // never half a character
        { "x", "甲乙丙x", 4, "甲x", 1 }, // inserted before the old text
        { "ab", "a中文b", 4, "a中b", 2 }, // replacement inside the text
        { "", "abc", -3, "", 0 }, // negative limit counts as 0
        { "", "😀😀", 1, "😀", 2 }, // one '?' on the wire each; a surrogate pair stays whole
    };
    for (const Case& c : cases) {
        int cursor = -1;
        const QString out = LimitGbkInsertion(QString::fromUtf8(c.before), QString::fromUtf8(c.after), c.max, &cursor);
        EXPECT_EQ(out, QString::fromUtf8(c.expected)) << c.after << " max " << c.max;
        EXPECT_LE(static_cast<int>(GbkLength(out)), std::max(0, c.max)) << c.after;
        EXPECT_EQ(cursor, c.cursor) << c.after;
    }
    EXPECT_EQ(FitGbkBytes(QStringLiteral("中a文"), 3), QStringLiteral("中a"));
    EXPECT_EQ(FitGbkBytes(QStringLiteral("中a文"), 2), QStringLiteral("中"));
    EXPECT_EQ(FitGbkBytes(QStringLiteral("中a文"), 1), QString());
}

TEST(TextLimit, LineEditTypingAndPastingStopAtTheLimit)
{
    QLineEdit edit;
    edit.show();
    LimitTextBytes(&edit, 5);
    EXPECT_EQ(TextByteLimit(&edit), 5);
    QTest::keyClicks(&edit, QStringLiteral("abcdefg"));
    EXPECT_EQ(edit.text(), QStringLiteral("abcde"));

    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    QApplication::clipboard()->setText(QStringLiteral("中文字"));
    edit.paste();
    EXPECT_EQ(edit.text(), QStringLiteral("ab中"));
    EXPECT_EQ(edit.cursorPosition(), 3);
    // Deleting makes room again.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, QStringLiteral("xyz"));
    EXPECT_EQ(edit.text(), QStringLiteral("abxyz"));
    // Typing in the middle at the limit adds nothing and loses nothing of the tail.
    edit.setCursorPosition(1);
    Commit(&edit, QStringLiteral("中"));
    EXPECT_EQ(edit.text(), QStringLiteral("abxyz"));
    EXPECT_EQ(edit.cursorPosition(), 1);
    // A text the program sets is left as it is.
    edit.setText(QStringLiteral("上海示范贸易"));
    EXPECT_EQ(edit.text(), QStringLiteral("上海示范贸易"));
    EXPECT_EQ(TextByteLimit(nullptr), -1);
}

TEST(TextLimit, MultiLineEditsStopAtTheLimit)
{
    QWidget window;
    auto* rich = new QTextEdit(&window);
    auto* plain = new QPlainTextEdit(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    LimitTextBytes(rich, 6);
    rich->setFocus();
    QTest::keyClicks(rich, QStringLiteral("ab"));
    rich->insertPlainText(QStringLiteral("中文字"));
    EXPECT_EQ(rich->toPlainText(), QStringLiteral("ab中文"));
    // Typing in the middle keeps the tail.
    rich->moveCursor(QTextCursor::Start);
    Commit(rich, QStringLiteral("z"));
    EXPECT_EQ(rich->toPlainText(), QStringLiteral("ab中文"));

    // Text set by the program stays whole.
    plain->setPlainText(QStringLiteral("一二三四五六"));
    LimitTextBytes(plain, 9);
    EXPECT_EQ(plain->toPlainText(), QStringLiteral("一二三四五六"));
    plain->setFocus();
    plain->moveCursor(QTextCursor::End);
    QTest::keyClicks(plain, QStringLiteral("x"));
    EXPECT_EQ(plain->toPlainText(), QStringLiteral("一二三四五六"));
    plain->clear();
    LimitTextBytes(plain, 8); // applying again changes the limit
    EXPECT_EQ(TextByteLimit(plain), 8);
    QApplication::clipboard()->setText(QStringLiteral("五十个字节以内"));
    plain->paste();
    EXPECT_EQ(plain->toPlainText(), QStringLiteral("五十个字"));
}

} // namespace textlimittest
