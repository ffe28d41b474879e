#pragma once
// Rich edit of the messaging history pages. Used through its text, font and
// scrolling; texts from the server are shown as plain text or HTML from memory
// (no remote loads: QTextEdit never fetches network resources).
#include <QTextEdit>

class CMyMsgRichEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit CMyMsgRichEdit(QWidget* parent = nullptr);

    void SetWindowText(const QString& text) { setPlainText(text); }
    QString GetWindowText() const { return toPlainText(); }
    // Appends a line in the given colour (history entries) and scrolls to it.
    void AppendLine(const QString& text, const QColor& color = QColor());
    void ScrollToEnd();
};
