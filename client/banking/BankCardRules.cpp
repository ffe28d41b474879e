/*
 * Turns account data into display text and judges a filled-in card form, working only from
 * arguments and constants. ParseId gives 0 for unusable text, and CheckCardForm refuses a bank,
 * province or city id of 0, so both must keep that meaning. The form check stops at the first
 * failing field.
 */
#include "banking/BankCardRules.h"

namespace BankCardRules {

QString MaskAccountNumber(const QString& number)
{
    if (number.size() < 5)
        return number;
    // A number of 16 characters becomes 12 stars and its last four characters.
    return QString(number.size() - 4, QLatin1Char('*')) + number.right(4);
}

qint64 ParseId(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    // "12a", an empty text and a value too large for 64 bits all give 0.
    return ok ? value : 0;
}

namespace {
    const QString kBreak = QStringLiteral("\r\n\r\n");
}

QString DeleteQuestion(const AccountTexts& a)
{
    return QStringLiteral("请确认删除以下银行卡信息：") + kBreak + QStringLiteral("      户名：") + a.holder + kBreak
        + QStringLiteral("银行账号：") + a.number + kBreak + QStringLiteral("   开户行：") + a.bank + kBreak
        + QStringLiteral("支行名称：") + a.branch + QStringLiteral("\r\n");
}

QString DefaultQuestion(const AccountTexts& a)
{
    return QStringLiteral("确定修改如下的账户为默认账户吗？") + kBreak + QStringLiteral("      户名：") + a.holder
        + kBreak + QStringLiteral("银行账号：") + a.number + kBreak + QStringLiteral("    开户行：") + a.bank + kBreak
        + QStringLiteral("支行名称：") + a.branch + kBreak;
}

Verdict CheckCardForm(const CardForm& f)
{
    if (f.holder.trimmed().isEmpty())
        return { QStringLiteral("户名不能为空"), Field::Holder };
    const QString number = f.number.trimmed();
    if (number.isEmpty())
        return { QStringLiteral("请输入银行账号"), Field::Number };
    // The length is taken after trimming: 11 characters are refused, 12 and 20 pass. No field is
    // named for focus.
    if (number.size() < kMinAccountDigits || number.size() > kMaxAccountDigits)
        return { QStringLiteral("您输入的银行账号有误，请检查!"), Field::None };
    if (f.bankName.trimmed().isEmpty() || f.bankId == 0)
        return { QStringLiteral("请选择开户行"), Field::Bank };
    // A province or city entry without a usable id (a list entry whose id was not a
    // number) counts as not chosen: the server would get no place to file the card under.
    if (f.provinceText.trimmed().isEmpty() || f.provinceId <= 0)
        return { QStringLiteral("请选择开户省份"), Field::Province };
    if (f.cityText.trimmed().isEmpty() || f.cityId <= 0)
        return { QStringLiteral("请选择开户城市"), Field::City };
    if (f.branch.trimmed().isEmpty())
        return { QStringLiteral("请输入支行名称"), Field::Branch };
    if (!f.defaultYes && !f.defaultNo)
        return { QStringLiteral("请选择账户类型"), Field::DefaultYes };
    // The default Verdict has an empty message, which ok() reads as passed.
    return {};
}

} // namespace BankCardRules
