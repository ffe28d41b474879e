#include "platform/text/TextCodec.h"

#include <cerrno>
#include <iconv.h>

namespace {

// iconv descriptors are not thread-safe; each conversion opens its own. The
// cost is small next to the network round trip behind every call.
class Iconv {
public:
    Iconv(const char* to, const char* from)
        : cd_(iconv_open(to, from))
    {
    }
    ~Iconv()
    {
        if (ok())
            iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

// Converts `in` with `cd`; on an invalid or unconvertible sequence writes
// `replacement`, skips `skip` input bytes (1, or the length of the bad UTF-8
// character) and goes on. With `failed` set, a bad sequence stops the conversion
// and sets *failed instead.
std::string Convert(const char* to, const char* from, std::string_view in, std::string_view replacement, bool fromUtf8,
    bool* failed = nullptr)
{
    Iconv cd(to, from);
    if (!cd.ok()) {
        if (failed)
            *failed = true;
        return {};
    }
    std::string out;
    out.reserve(in.size() * 2 + 4);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[4096];
    while (srcLeft > 0) {
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        size_t r = iconv(cd.get(), &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, dst - buf);
        if (r != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: replace one input character.
        if (failed) {
            *failed = true;
            return {};
        }
        out.append(replacement);
        size_t skip = 1;
        if (fromUtf8) {
            unsigned char c = static_cast<unsigned char>(*src);
            skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            if (skip > srcLeft)
                skip = srcLeft;
        } else if (static_cast<unsigned char>(*src) >= 0x81 && srcLeft >= 2) {
            skip = 2;
        }
        src += skip;
        srcLeft -= skip;
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    iconv(cd.get(), nullptr, nullptr, &dst, &dstLeft);
    out.append(buf, dst - buf);
    return out;
}

} // namespace

std::string GbkToUtf8(std::string_view gbk)
{
    return Convert("UTF-8", "GBK", gbk, "\xEF\xBF\xBD", false);
}

std::string Utf8ToGbk(std::string_view utf8)
{
    return Convert("GBK", "UTF-8", utf8, "?", true);
}

std::optional<std::string> GbkToUtf8Strict(std::string_view gbk)
{
    bool failed = false;
    std::string out = Convert("UTF-8", "GBK", gbk, {}, false, &failed);
    if (failed)
        return std::nullopt;
    return out;
}

std::optional<std::string> Utf8ToGbkStrict(std::string_view utf8)
{
    bool failed = false;
    std::string out = Convert("GBK", "UTF-8", utf8, {}, true, &failed);
    if (failed)
        return std::nullopt;
    return out;
}

QString FromGbk(std::string_view gbk)
{
    return QString::fromStdString(GbkToUtf8(gbk));
}

std::string ToGbk(const QString& text)
{
    return Utf8ToGbk(text.toStdString());
}

std::string GbkTruncate(std::string_view gbk, std::size_t maxBytes)
{
    std::size_t i = 0;
    while (i < gbk.size()) {
        std::size_t len = static_cast<unsigned char>(gbk[i]) >= 0x81 && i + 1 < gbk.size() ? 2 : 1;
        if (i + len > maxBytes)
            break;
        i += len;
    }
    return std::string(gbk.substr(0, i));
}

std::size_t GbkLength(const QString& text)
{
    return ToGbk(text).size();
}

std::string WideToUtf8(const std::u16string& wide)
{
    return QString::fromStdU16String(wide).toStdString();
}

std::u16string AnsiToWide(std::string_view ansi)
{
    auto zero = ansi.find('\0');
    if (zero != std::string_view::npos)
        ansi = ansi.substr(0, zero);
    return FromGbk(ansi).toStdU16String();
}
