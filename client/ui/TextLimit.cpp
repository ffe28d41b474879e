/*
 * Measures text in GBK bytes and, when a user's edit goes over the limit, rebuilds the text from
 * what surrounded the insertion plus the part of it that fits. A limited edit has one child
 * object, found again by its object name, which holds the limit and the text before the edit. That
 * object listens to the change signals, lets LimitGbkInsertion work out what to keep and writes
 * the result back. Setting a limit does not cut text that is already there.
 */
#include "ui/TextLimit.h"

#include "platform/text/TextCodec.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace {

const QString kLimitName = QStringLiteral("TextByteLimit");

int Clamp(int maxBytes)
{
    return std::max(0, maxBytes);
}

long long Bytes(const QString& text)
{
    return static_cast<long long>(GbkLength(text));
}

// The limit of one edit, a child of the edit.
class TextByteLimitObject : public QObject {
public:
    TextByteLimitObject(QObject* edit, int maxBytes)
        : QObject(edit)
        , maxBytes(Clamp(maxBytes))
    {
        setObjectName(kLimitName);
    }

    void WatchLine(QLineEdit* edit)
    {
        last_ = edit->text();
        // textEdited (user edits only) comes before textChanged: last_ still holds the
        // text before the edit when it arrives.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { last_ = text; });
        connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
            if (busy_ || Bytes(text) <= maxBytes)
                return;
            int cursor = edit->cursorPosition();
            const QString kept = LimitGbkInsertion(last_, text, maxBytes, &cursor);
            busy_ = true;
            edit->setText(kept);
            edit->setCursorPosition(cursor);
            busy_ = false;
        });
    }

    void WatchDocument(QWidget* edit, QTextDocument* document)
    {
        last_ = document->toPlainText();
        // The document reports changed ranges loosely (a whole block at times): what was
        // inserted is found by comparing with the text before the change.
        connect(document, &QTextDocument::contentsChange, this, [this, edit, document](int, int, int) {
            // Removing the surplus below changes the document and so arrives here again, while
            // last_ still holds the old text.
            if (busy_)
                return;
            const QString all = document->toPlainText();
            // Text the program sets (the edit has no focus then) is left as it is.
            if (edit->hasFocus() && Bytes(all) > maxBytes) {
                int cut = 0;
                const QString kept = LimitGbkInsertion(last_, all, maxBytes, &cut);
                busy_ = true;
                // The surplus lies directly after the kept part of the insertion. With limit 5,
                // "abcd" edited to "abxyzcd" keeps "abxcd": cut is 3, and the 7 - 5 = 2 characters
                // from there are removed. Editing through a cursor, unlike setPlainText, keeps the
                // undo history.
                QTextCursor c(document);
                c.setPosition(cut);
                c.setPosition(cut + static_cast<int>(all.size() - kept.size()), QTextCursor::KeepAnchor);
                c.removeSelectedText();
                busy_ = false;
                last_ = kept;
                return;
            }
            last_ = all;
        });
    }

    int maxBytes;

private:
    bool busy_ = false;
    QString last_; // the text before the edit in progress
};

TextByteLimitObject* Existing(QObject* edit)
{
    // The class has no Q_OBJECT, so qobject_cast could not recognise it: the static_cast relies on
    // no other direct child of the edit having this name.
    return static_cast<TextByteLimitObject*>(edit->findChild<QObject*>(kLimitName, Qt::FindDirectChildrenOnly));
}

template <class Edit> TextByteLimitObject* Limit(Edit* edit, int maxBytes, bool& created)
{
    created = false;
    if (TextByteLimitObject* existing = Existing(edit)) {
        existing->maxBytes = Clamp(maxBytes);
        return existing;
    }
    // Tells the caller to connect the signals; connecting an existing limit again would handle
    // each edit twice.
    created = true;
    return new TextByteLimitObject(edit, maxBytes);
}

} // namespace

QString FitGbkBytes(const QString& text, int budgetBytes)
{
    long long used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype len
            = (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
        const long long bytes = Bytes(text.mid(i, len));
        // Stops at the first character that does not fit, without trying later, narrower ones:
        // "a中b" with 2 bytes gives "a".
        if (used + bytes > budgetBytes)
            break;
        used += bytes;
        i += len;
    }
    return text.left(i);
}

QString LimitGbkInsertion(const QString& before, const QString& after, int maxBytes, int* cursor)
{
    maxBytes = Clamp(maxBytes);
    if (Bytes(after) <= maxBytes)
        return after; // the cursor stays where it is
    // The common start and end of the two texts frame what was inserted.
    qsizetype prefix = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (prefix < shorter && before.at(prefix) == after.at(prefix))
        ++prefix;
    if (prefix > 0 && prefix < after.size() && after.at(prefix).isLowSurrogate())
        --prefix; // never cut a surrogate pair in two
    qsizetype suffix = 0;
    // The bound keeps start and end from overlapping: for "aa" edited to "aaa" the prefix is 2 and
    // the suffix 0, so one "a" counts as inserted.
    while (suffix < shorter - prefix && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    // A suffix that begins with a low surrogate has its other half in the insertion, so the low
    // one is moved there too.
    if (suffix > 0 && after.at(after.size() - suffix).isLowSurrogate())
        --suffix;
    const QString head = after.left(prefix);
    const QString tail = after.right(suffix);
    const QString inserted = after.mid(prefix, after.size() - prefix - suffix);
    // Negative when the surrounding text alone is over the limit, as text set by the program may
    // be: then nothing inserted is kept, and the result can still be longer than maxBytes.
    const long long budget = maxBytes - Bytes(head) - Bytes(tail);
    const QString kept = budget > 0 ? FitGbkBytes(inserted, static_cast<int>(budget)) : QString();
    if (cursor)
        *cursor = static_cast<int>(head.size() + kept.size());
    return head + kept + tail;
}

void LimitTextBytes(QLineEdit* edit, int maxBytes)
{
    if (!edit)
        return;
    bool created = false;
    TextByteLimitObject* limit = Limit(edit, maxBytes, created);
    if (created)
        limit->WatchLine(edit);
}

void LimitTextBytes(QPlainTextEdit* edit, int maxBytes)
{
    if (!edit)
        return;
    bool created = false;
    TextByteLimitObject* limit = Limit(edit, maxBytes, created);
    if (created)
        limit->WatchDocument(edit, edit->document());
}

void LimitTextBytes(QTextEdit* edit, int maxBytes)
{
    if (!edit)
        return;
    bool created = false;
    TextByteLimitObject* limit = Limit(edit, maxBytes, created);
    if (created)
        limit->WatchDocument(edit, edit->document());
}

int TextByteLimit(const QObject* edit)
{
    const QObject* limit = edit ? edit->findChild<QObject*>(kLimitName, Qt::FindDirectChildrenOnly) : nullptr;
    return limit ? static_cast<const TextByteLimitObject*>(limit)->maxBytes : -1;
}
