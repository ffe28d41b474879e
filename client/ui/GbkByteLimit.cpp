#include "ui/GbkByteLimit.h"

#include "platform/text/TextCodec.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace {

int Clamp(int maxBytes)
{
    return std::max(0, maxBytes);
}

} // namespace

GbkByteLimit::GbkByteLimit(QObject* edit, int maxBytes)
    : QObject(edit)
    , maxBytes_(Clamp(maxBytes))
{
    setObjectName(QStringLiteral("GbkByteLimit"));
}

int GbkByteLimit::LimitOf(const QObject* edit)
{
    const auto* limit = edit ? edit->findChild<GbkByteLimit*>(QStringLiteral("GbkByteLimit"), Qt::FindDirectChildrenOnly)
                             : nullptr;
    return limit ? limit->maxBytes_ : -1;
}

QString GbkByteLimit::FitInto(const QString& text, int budgetBytes)
{
    int used = 0;
    int i = 0;
    while (i < text.size()) {
        const int len = (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
        const int bytes = static_cast<int>(GbkLength(text.mid(i, len)));
        if (used + bytes > budgetBytes)
            break;
        used += bytes;
        i += len;
    }
    return text.left(i);
}

QString GbkByteLimit::Limit(const QString& before, const QString& after, int maxBytes, int* cursor)
{
    maxBytes = Clamp(maxBytes);
    if (static_cast<long long>(GbkLength(after)) <= maxBytes)
        return after; // the cursor stays where it is
    // The common start and end of the two texts frame what was inserted.
    int prefix = 0;
    const int shorter = static_cast<int>(std::min(before.size(), after.size()));
    while (prefix < shorter && before.at(prefix) == after.at(prefix))
        ++prefix;
    if (prefix > 0 && prefix < after.size() && after.at(prefix).isLowSurrogate())
        --prefix; // never cut a surrogate pair in two
    int suffix = 0;
    while (suffix < shorter - prefix && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    if (suffix > 0 && after.at(after.size() - suffix).isLowSurrogate())
        --suffix;
    const QString head = after.left(prefix);
    const QString tail = after.right(suffix);
    const QString inserted = after.mid(prefix, after.size() - prefix - suffix);
    const int budget = maxBytes - static_cast<int>(GbkLength(head) + GbkLength(tail));
    const QString kept = budget > 0 ? FitInto(inserted, budget) : QString();
    if (cursor)
        *cursor = static_cast<int>(head.size() + kept.size());
    return head + kept + tail;
}

GbkByteLimit* GbkByteLimit::Existing(QObject* edit, int maxBytes)
{
    auto* limit = edit->findChild<GbkByteLimit*>(QStringLiteral("GbkByteLimit"), Qt::FindDirectChildrenOnly);
    if (limit)
        limit->maxBytes_ = Clamp(maxBytes);
    return limit;
}

void GbkByteLimit::WatchLine(QLineEdit* edit)
{
    last_ = edit->text();
    // textEdited (user edits only) comes before textChanged: last_ still holds the text
    // before the edit when it arrives.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { last_ = text; });
    connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
        if (busy_ || static_cast<long long>(GbkLength(text)) <= maxBytes_)
            return;
        int cursor = edit->cursorPosition();
        const QString kept = Limit(last_, text, maxBytes_, &cursor);
        busy_ = true;
        edit->setText(kept);
        edit->setCursorPosition(cursor);
        busy_ = false;
    });
}

void GbkByteLimit::WatchDocument(QWidget* edit, QTextDocument* document)
{
    last_ = document->toPlainText();
    // The document reports changed ranges loosely (a whole block at times): what was
    // inserted is found by comparing with the text before the change.
    connect(document, &QTextDocument::contentsChange, this, [this, edit, document](int, int, int) {
        if (busy_)
            return;
        const QString all = document->toPlainText();
        // Text the program sets (the edit has no focus then) is left as it is.
        if (edit->hasFocus() && static_cast<long long>(GbkLength(all)) > maxBytes_) {
            int cut = 0;
            const QString kept = Limit(last_, all, maxBytes_, &cut);
            busy_ = true;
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

GbkByteLimit* GbkByteLimit::Apply(QLineEdit* edit, int maxBytes)
{
    if (!edit)
        return nullptr;
    if (GbkByteLimit* existing = Existing(edit, maxBytes))
        return existing;
    auto* limit = new GbkByteLimit(edit, maxBytes);
    limit->WatchLine(edit);
    return limit;
}

GbkByteLimit* GbkByteLimit::Apply(QTextEdit* edit, int maxBytes)
{
    if (!edit)
        return nullptr;
    if (GbkByteLimit* existing = Existing(edit, maxBytes))
        return existing;
    auto* limit = new GbkByteLimit(edit, maxBytes);
    limit->WatchDocument(edit, edit->document());
    return limit;
}

GbkByteLimit* GbkByteLimit::Apply(QPlainTextEdit* edit, int maxBytes)
{
    if (!edit)
        return nullptr;
    if (GbkByteLimit* existing = Existing(edit, maxBytes))
        return existing;
    auto* limit = new GbkByteLimit(edit, maxBytes);
    limit->WatchDocument(edit, edit->document());
    return limit;
}
