/*
 * Appends coloured plain-text lines at the end of the document and keeps the newest one in view.
 */
#include "ui/CMyMsgRichEdit.h"

#include <QScrollBar>
#include <QTextCursor>

CMyMsgRichEdit::CMyMsgRichEdit(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
}

void CMyMsgRichEdit::AppendLine(const QString& text, const QColor& color)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // A new document already has one empty block, so the first line fills it instead of leaving a
    // blank.
    if (!document()->isEmpty())
        cursor.insertBlock();
    QTextCharFormat format;
    if (color.isValid())
        format.setForeground(color);
    cursor.insertText(text, format);
    ScrollToEnd();
}

void CMyMsgRichEdit::ScrollToEnd()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

#include "moc_CMyMsgRichEdit.cpp"
