#include "ui/TextLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "platform/text/TextCodec.h"

namespace {
// The longest head of `text` within `maxBytes` GBK bytes (whole characters only).
QString CutToBytes(const QString& text, int maxBytes)
{
    if (GbkLength(text) <= static_cast<std::size_t>(maxBytes))
        return text;
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString next = out + text.mid(i, n);
        if (GbkLength(next) > static_cast<std::size_t>(maxBytes))
            break;
        out = next;
        i += n;
    }
    return out;
}
}

void LimitTextBytes(QLineEdit* edit, int maxBytes)
{
    if (!edit)
        return;
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, maxBytes](const QString& text) {
        const QString cut = CutToBytes(text, maxBytes);
        if (cut != text) {
            const int pos = std::min<int>(edit->cursorPosition(), static_cast<int>(cut.size()));
            edit->setText(cut);
            edit->setCursorPosition(pos);
        }
    });
}

void LimitTextBytes(QPlainTextEdit* edit, int maxBytes)
{
    if (!edit)
        return;
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, maxBytes] {
        if (!edit->hasFocus())
            return; // set by the program
        const QString text = edit->toPlainText();
        const QString cut = CutToBytes(text, maxBytes);
        if (cut == text)
            return;
        const QSignalBlocker block(edit);
        edit->setPlainText(cut);
        edit->moveCursor(QTextCursor::End);
    });
}
