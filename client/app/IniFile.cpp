/*
 * Holds an INI file as a vector of lines in file order, each with its raw text beside the parsed
 * section, key and value. FromBytes fills the vector and the getters search it through FindKey,
 * reading the parsed fields, while ToBytes writes out only the raw text. Code that changes a key
 * line must therefore set both, as SetValue does. Text and SetText convert between QString and
 * GBK; the other getters and SetValue work on plain bytes.
 */
#include "app/IniFile.h"

#include <QFile>
#include <QSaveFile>

#include "platform/text/TextCodec.h"

namespace {
std::string Trim(const std::string& s)
{
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string::npos)
        return {};
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

bool EqualsNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        // Case is folded only when both bytes are ASCII; bytes from 0x80 up must match exactly.
        // The unsigned casts above keep the argument of tolower within the range it accepts.
        if (x < 0x80 && y < 0x80) {
            if (std::tolower(x) != std::tolower(y))
                return false;
        } else if (x != y) {
            return false;
        }
    }
    return true;
}

std::string Unquote(const std::string& v)
{
    // The length test stops a lone quote from counting as both its opening and closing mark. Only
    // one pair is removed, so ''a'' becomes 'a'.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}
}

IniFile IniFile::FromBytes(const QByteArray& text)
{
    IniFile ini;
    std::string all(text.constData(), static_cast<std::size_t>(text.size()));
    if (all.compare(0, 3, "\xEF\xBB\xBF") == 0)
        all.erase(0, 3);
    // One CRLF anywhere makes ToBytes end every line with CRLF, so a file with mixed line ends
    // comes out uniform.
    ini.crlf_ = all.find("\r\n") != std::string::npos;
    std::string current;
    std::size_t pos = 0;
    while (pos < all.size()) {
        std::size_t end = all.find('\n', pos);
        if (end == std::string::npos)
            end = all.size();
        std::string raw = all.substr(pos, end - pos);
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        pos = end + 1;

        Line line;
        line.raw = raw;
        std::string t = Trim(raw);
        if (!t.empty() && t.front() == '[') {
            auto close = t.find(']');
            line.kind = Line::Section;
            // For "[A]" the bracket is at 2, so one character is taken from position 1. Without a
            // closing bracket the name runs to the end of the line.
            line.section = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            current = line.section;
        } else if (!t.empty() && t.front() != ';' && t.find('=') != std::string::npos) {
            // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c".
            auto eq = t.find('=');
            line.kind = Line::Key;
            line.section = current;
            line.key = Trim(t.substr(0, eq));
            line.value = Unquote(Trim(t.substr(eq + 1)));
        } else {
            line.section = current;
        }
        ini.lines_.push_back(std::move(line));
    }
    return ini;
}

bool IniFile::Load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *this = IniFile();
        return false;
    }
    *this = FromBytes(file.readAll());
    return true;
}

QByteArray IniFile::ToBytes() const
{
    QByteArray out;
    const char* eol = crlf_ ? "\r\n" : "\n";
    // The last line gets an end of line too, even when the text that was read had none.
    for (const Line& l : lines_) {
        out.append(l.raw.data(), static_cast<qsizetype>(l.raw.size()));
        out.append(eol);
    }
    return out;
}

bool IniFile::Save(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = ToBytes();
    // Returning before commit leaves an existing target file untouched, because QSaveFile drops
    // its temporary data when destroyed uncommitted.
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

int IniFile::FindKey(const std::string& section, const std::string& key) const
{
    // With duplicate keys the first one in the file wins, for reading and for SetValue alike.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        if (l.kind == Line::Key && EqualsNoCase(l.section, section) && EqualsNoCase(l.key, key))
            return static_cast<int>(i);
    }
    return -1;
}

bool IniFile::HasKey(const std::string& section, const std::string& key) const
{
    return FindKey(section, key) >= 0;
}

std::string IniFile::Value(const std::string& section, const std::string& key, const std::string& def) const
{
    int i = FindKey(section, key);
    return i < 0 ? def : lines_[static_cast<std::size_t>(i)].value;
}

QString IniFile::Text(const std::string& section, const std::string& key, const QString& def) const
{
    int i = FindKey(section, key);
    return i < 0 ? def : FromGbk(lines_[static_cast<std::size_t>(i)].value);
}

int IniFile::Int(const std::string& section, const std::string& key, int def) const
{
    int i = FindKey(section, key);
    if (i < 0)
        return def;
    const std::string& v = lines_[static_cast<std::size_t>(i)].value;
    std::size_t p = 0;
    bool negative = false;
    if (p < v.size() && (v[p] == '-' || v[p] == '+'))
        negative = v[p++] == '-';
    long long n = 0;
    for (; p < v.size() && v[p] >= '0' && v[p] <= '9'; ++p) {
        n = n * 10 + (v[p] - '0');
        // Clamping after each digit keeps n from overflowing however long the number is.
        // "99999999999" gives 2147483647, and with a minus sign -2147483647.
        if (n > 0x7fffffffLL)
            n = 0x7fffffffLL;
    }
    return static_cast<int>(negative ? -n : n);
}

void IniFile::SetValue(const std::string& section, const std::string& key, const std::string& rawValue)
{
    // A value never spans lines: a line break in it would forge further keys.
    std::string value;
    for (char c : rawValue)
        if (c != '\r' && c != '\n')
            value += c;
    Line line;
    line.kind = Line::Key;
    line.section = section;
    line.key = key;
    line.value = value;
    line.raw = key + "=" + value;
    int i = FindKey(section, key);
    if (i >= 0) {
        // An existing key keeps its place in the file and the spelling of its name; blanks and
        // quotes that stood around the old value are not carried over.
        line.section = lines_[static_cast<std::size_t>(i)].section;
        line.key = lines_[static_cast<std::size_t>(i)].key;
        line.raw = line.key + "=" + value;
        lines_[static_cast<std::size_t>(i)] = std::move(line);
        return;
    }
    // Append after the last line of the section, or add the section at the end.
    int last = -1;
    // `last` ends on the section's header or its last key, so a new key goes in before any blank
    // or comment lines that close the section. For "[A]", "x=1", "", "[B]" and section A, last is
    // 1 and the key is inserted at index 2.
    for (std::size_t j = 0; j < lines_.size(); ++j) {
        const Line& l = lines_[j];
        if (l.kind == Line::Section && EqualsNoCase(l.section, section))
            last = static_cast<int>(j);
        else if (last >= 0 && l.kind == Line::Key && EqualsNoCase(l.section, section))
            last = static_cast<int>(j);
    }
    if (last < 0) {
        Line head;
        head.kind = Line::Section;
        head.section = section;
        head.raw = "[" + section + "]";
        lines_.push_back(std::move(head));
        lines_.push_back(std::move(line));
    } else {
        lines_.insert(lines_.begin() + last + 1, std::move(line));
    }
}

void IniFile::SetText(const std::string& section, const std::string& key, const QString& value)
{
    SetValue(section, key, ToGbk(value));
}
