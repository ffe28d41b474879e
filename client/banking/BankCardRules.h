#pragma once
// The rules of the receiving bank accounts, without a window: how a listed account
// number is masked, how an id text from the server becomes a number, the texts of the
// delete and default-account questions, and the checks of a new card before it is saved.
#include <QString>
#include <QtGlobal>

namespace BankCardRules {

// All characters but the last four as "*", then the last four; a number shorter than
// five characters is shown whole.
QString MaskAccountNumber(const QString& number);

// The value of an id text (province, city, bank) when the whole trimmed text is a
// decimal number; 0 otherwise, which the windows read as "none".
qint64 ParseId(const QString& text);

// The account as the questions name it.
struct AccountTexts {
    QString holder; // BANKACCOUNTNAME
    QString number; // BANKACCOUNTNO, unmasked
    QString bank; // BANKNAME
    QString branch; // BANKBRANCHNAME
};
QString DeleteQuestion(const AccountTexts& account);
QString DefaultQuestion(const AccountTexts& account);

// The fields of the add-card dialog as read at save time.
enum class Field { None, Holder, Number, Bank, Province, City, Branch, DefaultYes };
struct CardForm {
    QString holder;
    QString number;
    QString bankName;
    qint64 bankId = 0;
    QString provinceText;
    qint64 provinceId = 0;
    QString cityText;
    qint64 cityId = 0;
    QString branch;
    bool defaultYes = false;
    bool defaultNo = false;
};
struct Verdict {
    QString message; // empty when the form may be saved
    Field focus = Field::None; // the field to focus after the message
    bool ok() const { return message.isEmpty(); }
};
// The save checks in their order; the first failure is returned. Texts are trimmed here.
Verdict CheckCardForm(const CardForm& form);

// The shortest and longest account number the save accepts.
inline constexpr int kMinAccountDigits = 12;
inline constexpr int kMaxAccountDigits = 20;

} // namespace BankCardRules
