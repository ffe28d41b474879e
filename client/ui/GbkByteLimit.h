#pragma once
// Text limit of an edit counted in GBK bytes, as the server's fields count them (a
// Chinese character takes two). Typing, pasting and dropping stop at the limit: of what
// is inserted only the part that fits is kept (the text around it stays whole), and a
// character that does not fit whole is left out, never split. Text the program sets is
// left as it is.
//
//     GbkByteLimit::Apply(ui.remark, 100);   // QLineEdit, QTextEdit or QPlainTextEdit
#include <QObject>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QTextDocument;
class QTextEdit;

class GbkByteLimit : public QObject {
    Q_OBJECT
public:
    // Limits what the user types into the edit (the limit object is a child of the
    // edit). Applying again changes the limit. A negative limit counts as 0.
    static GbkByteLimit* Apply(QLineEdit* edit, int maxBytes);
    static GbkByteLimit* Apply(QTextEdit* edit, int maxBytes);
    static GbkByteLimit* Apply(QPlainTextEdit* edit, int maxBytes);
    // The limit of an edit; -1 when it has none.
    static int LimitOf(const QObject* edit);

    int MaxBytes() const { return maxBytes_; }

    // The leading part of `text` that takes at most `budgetBytes` GBK bytes, whole
    // characters only (surrogate pairs stay together).
    static QString FitInto(const QString& text, int budgetBytes);
    // `after` is `before` edited; when `after` is over the limit, only as much of the
    // inserted part is kept as fits. Returns the text to keep and, when it was cut, sets
    // `cursor` to the position just after the kept insertion.
    static QString Limit(const QString& before, const QString& after, int maxBytes, int* cursor = nullptr);

private:
    GbkByteLimit(QObject* edit, int maxBytes);
    void WatchLine(QLineEdit* edit);
    void WatchDocument(QWidget* edit, QTextDocument* document);
    static GbkByteLimit* Existing(QObject* edit, int maxBytes);

    int maxBytes_;
    bool busy_ = false;
    QString last_; // the line edit's text before the edit in progress
};
