#pragma once
// Length limits of edits counted in GBK bytes, as the server's fields count them (a
// Chinese character takes two). Text the user types or pastes beyond the limit is cut
// at a character boundary; text the program sets is left as it is.
class QLineEdit;
class QPlainTextEdit;

void LimitTextBytes(QLineEdit* edit, int maxBytes);
void LimitTextBytes(QPlainTextEdit* edit, int maxBytes);
