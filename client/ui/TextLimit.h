#pragma once
// Length limits of edits counted in GBK bytes, as the server's fields count them (a
// Chinese character takes two). Of what the user types, pastes or drops beyond the limit
// only the part that fits is kept: the text around the insertion stays whole, and a
// character that does not fit whole is left out, never split. Text the program sets is
// left as it is. Applying a limit again changes it; a negative limit counts as 0.
#include <QString>

class QLineEdit;
class QObject;
class QPlainTextEdit;
class QTextEdit;

void LimitTextBytes(QLineEdit* edit, int maxBytes);
void LimitTextBytes(QPlainTextEdit* edit, int maxBytes);
void LimitTextBytes(QTextEdit* edit, int maxBytes);
// The limit of an edit; -1 when it has none.
int TextByteLimit(const QObject* edit);

// The leading part of `text` that takes at most `budgetBytes` GBK bytes, whole characters
// only (surrogate pairs stay together).
QString FitGbkBytes(const QString& text, int budgetBytes);
// `after` is `before` edited; when `after` is over the limit, only as much of the inserted
// part is kept as fits. Returns the text to keep and, when it was cut, sets `cursor` to
// the position just after the kept insertion.
QString LimitGbkInsertion(const QString& before, const QString& after, int maxBytes, int* cursor = nullptr);
