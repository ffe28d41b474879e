#pragma once
// Small shared pieces of the friends windows: ids that travel as decimal text, avatar
// file names from the server, the session's own values, sending a request and the boxes.
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

class QWidget;

namespace social {

// A customer, group or record id sent as decimal text: the whole number it holds (blanks
// around it allowed), or nothing when it is not a number. Ids are compared as numbers.
std::optional<long long> ParseId(const std::string& text);
std::optional<long long> ParseId(const QString& text);
// True when both texts hold the same number.
bool SameId(const std::string& a, const std::string& b);

// A CUSTLOGO from the server counts only as a plain base name: not empty, no "/", "\",
// NUL or ",", not "." or "..". Anything else means the default avatar.
bool IsPlainLogoName(const std::string& gbk);
// The picture file of an avatar in the customer's image folder, or empty when the name
// does not count (see above) or there is no image folder.
QString AvatarPath(const std::string& custLogo);

// The session's values (wire texts as kept from the login reply).
const std::string& OwnCustId();
const std::string& OwnCustNo();
const std::string& OwnCustName(); // GBK
const std::string& OwnMobile();
const std::string& OwnCustLogo();

// Serialises and sends a request on the business connection (busy indicator unless
// told otherwise). False when nothing went out (link down).
bool SendRequest(const std::string& bytes, std::uint32_t type, bool busy = true);
template <class Req> bool Send(const Req& request, std::uint32_t type, bool busy = true)
{
    std::string bytes;
    request.SerializePartialToString(&bytes);
    return SendRequest(bytes, type, busy);
}
// Sends a page request of the system messages: the own customer, `pageSize` entries,
// the page (CURRENTPAGE = page index + 1).
template <class Req> bool SendPageRequest(std::uint32_t type, int pageSize, int currentPage)
{
    Req req;
    req.set_custid(OwnCustId());
    req.set_showcount(pageSize);
    req.set_currentpage(currentPage);
    return Send(req, type);
}

// Boxes titled "提示".
void Warn(QWidget* owner, const QString& text); // exclamation
void Inform(QWidget* owner, const QString& text); // information
bool AskYesNo(QWidget* owner, const QString& text); // question, Yes/No

// Text colour of the friends windows' labels and edits.
inline constexpr int kTextR = 28, kTextG = 67, kTextB = 119;

} // namespace social

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
namespace social {
// Skin background, and text RGB(28,67,119) for the window's labels and edits.
void StyleDialog(QWidget* window);
// A label with plain text (server texts never render as markup).
QLabel* PlainLabel(QWidget* parent, const QString& text = {});

// Controls named after their template ids ("edit<id>", "combo<id>", "static<id>"), each
// with `label` as the name a screen reader says (buttons: NamedButton).
QLineEdit* NewEdit(QWidget* parent, int id, const QString& label);
QPlainTextEdit* NewTextEdit(QWidget* parent, int id, const QString& label);
QComboBox* NewCombo(QWidget* parent, int id, const QString& label);
// The red "*" beside a required field.
QLabel* NewRequiredMark(QWidget* parent, int id);
// The grid of a friends dialog: margins 16, 14, 16, 12 and 8 pixels between rows.
QGridLayout* NewFormGrid(QWidget* dialog);
} // namespace social
