/*
 * Gives the friends windows their shared ground: ids parsed from decimal text, avatar paths, the
 * login reply's values, sending, message boxes, and styled or named controls. The session getters
 * hand out references into the application's login reply, or to one static empty string while
 * there is no application object. SameId builds on ParseId and AvatarPath on IsPlainLogoName, so
 * each inherits the other's rules for unusable text.
 */
#include "social/friends/SocialCommon.h"

#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "app/Skin.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/WidgetHelpers.h"

#include <QDir>

namespace social {

namespace {
    const std::string& Empty()
    {
        // Static because the getters return a reference; a local string would be gone by the time
        // the caller reads it.
        static const std::string empty;
        return empty;
    }
} // namespace

std::optional<long long> ParseId(const std::string& text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    // Eighteen digits fit a long long, so the loop needs no overflow check: the largest value is
    // 999999999999999999. Leading zeros count towards the limit, and a text of blanks alone ends
    // with b == e.
    if (b == e || e - b > 18)
        return std::nullopt;
    long long value = 0;
    for (std::size_t i = b; i < e; ++i) {
        // Signs count as non-digits, so "-5" and "+5" give nothing, while " 42 " gives 42.
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::optional<long long> ParseId(const QString& text)
{
    return ParseId(text.toStdString());
}

bool SameId(const std::string& a, const std::string& b)
{
    const auto x = ParseId(a);
    const auto y = ParseId(b);
    // "007" and "7" are the same id; two unusable texts, even identical ones, are not.
    return x && y && *x == *y;
}

bool IsPlainLogoName(const std::string& gbk)
{
    if (gbk.empty() || gbk == "." || gbk == "..")
        return false;
    for (char c : gbk)
        if (c == '/' || c == '\\' || c == '\0' || c == ',')
            return false;
    return true;
}

QString AvatarPath(const std::string& custLogo)
{
    CclaimdeskApp* app = theAppPtr();
    if (!app || !IsPlainLogoName(custLogo))
        return {};
    const QString folder = app->GetCustomerImageFolder();
    // QDir takes an empty path as the current directory, so without this check the result would
    // point to an unrelated place.
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(FromGbk(custLogo));
}

const std::string& OwnCustId()
{
    CclaimdeskApp* app = theAppPtr();
    return app ? app->m_loginResponse.custid() : Empty();
}

const std::string& OwnCustNo()
{
    CclaimdeskApp* app = theAppPtr();
    return app ? app->m_loginResponse.custno() : Empty();
}

const std::string& OwnCustName()
{
    CclaimdeskApp* app = theAppPtr();
    return app ? app->m_loginResponse.custname() : Empty();
}

const std::string& OwnMobile()
{
    CclaimdeskApp* app = theAppPtr();
    return app ? app->m_loginResponse.mobile() : Empty();
}

const std::string& OwnCustLogo()
{
    CclaimdeskApp* app = theAppPtr();
    return app ? app->m_loginResponse.custlogo() : Empty();
}

bool SendRequest(const std::string& bytes, std::uint32_t type, bool busy)
{
    return SendPacket(bytes, type, kConnBusiness, busy);
}

void Warn(QWidget* owner, const QString& text)
{
    ShowWarning(owner, text);
}

void Inform(QWidget* owner, const QString& text)
{
    ShowMessage(owner, text, QStringLiteral("提示"), QMessageBox::Information);
}

bool AskYesNo(QWidget* owner, const QString& text)
{
    return ::AskYesNo(owner, text, QStringLiteral("提示"));
}

} // namespace social

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>

namespace social {

void StyleDialog(QWidget* window)
{
    // A child widget does not paint its palette background by itself; without this the skin colour
    // would not show on one.
    window->setAutoFillBackground(true);
    QPalette p = window->palette();
    p.setColor(QPalette::Window, Skin::Current());
    p.setColor(QPalette::WindowText, Skin::StaticTextColor());
    p.setColor(QPalette::Text, Skin::StaticTextColor());
    window->setPalette(p);
}

QLabel* PlainLabel(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

namespace {
    template <class W> W* Named(W* w, const QString& prefix, int id, const QString& label)
    {
        // With prefix "edit" and id 12 the object name becomes "edit12".
        w->setObjectName(prefix + QString::number(id));
        w->setAccessibleName(label);
        return w;
    }
}

QLineEdit* NewEdit(QWidget* parent, int id, const QString& label)
{
    return Named(new QLineEdit(parent), QStringLiteral("edit"), id, label);
}

QPlainTextEdit* NewTextEdit(QWidget* parent, int id, const QString& label)
{
    return Named(new QPlainTextEdit(parent), QStringLiteral("edit"), id, label);
}

QComboBox* NewCombo(QWidget* parent, int id, const QString& label)
{
    return Named(new QComboBox(parent), QStringLiteral("combo"), id, label);
}

QLabel* NewRequiredMark(QWidget* parent, int id)
{
    auto* star = new QLabel(QStringLiteral("*"), parent);
    star->setObjectName(QStringLiteral("static%1").arg(id));
    SetRedStaticStyle(star);
    return star;
}

QGridLayout* NewFormGrid(QWidget* dialog)
{
    // Constructing the grid with the dialog installs it as the dialog's layout, so the dialog must
    // not have one yet.
    auto* grid = new QGridLayout(dialog);
    grid->setContentsMargins(16, 14, 16, 12);
    grid->setVerticalSpacing(8);
    return grid;
}

} // namespace social
