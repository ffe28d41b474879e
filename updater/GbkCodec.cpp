/*
 * Converts between Qt strings and GBK bytes through iconv. Both directions share one helper, with
 * UTF-8 as the form on the Qt side. A conversion succeeds as a whole or gives nullopt; no partial
 * result is returned.
 */
#include "GbkCodec.h"

#include <cerrno>
#include <iconv.h>

namespace {

std::optional<QByteArray> Convert(const char* to, const char* from, const QByteArray& input)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    QByteArray out;
    // Input of 3 bytes starts with room for 3 * 2 + 16 = 22. Empty input skips the loop and yields
    // an empty array, not nullopt.
    out.resize(input.size() * 2 + 16);
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    char* outPtr = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
            if (errno == E2BIG) {
                // iconv has already moved `in` and `inLeft` past what it converted, so only the
                // output side is set up again: resize() may move the buffer and leave `outPtr`
                // dangling.
                const qsizetype used = outPtr - out.data();
                out.resize(out.size() * 2);
                outPtr = out.data() + used;
                outLeft = static_cast<size_t>(out.size() - used);
                continue;
            }
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    out.resize(outPtr - out.data());
    return out;
}

} // namespace

std::optional<QByteArray> ToGbk(const QString& text)
{
    return Convert("GBK", "UTF-8", text.toUtf8());
}

std::optional<QString> FromGbk(const QByteArray& bytes)
{
    const std::optional<QByteArray> utf8 = Convert("UTF-8", "GBK", bytes);
    if (!utf8)
        return std::nullopt;
    return QString::fromUtf8(*utf8);
}
