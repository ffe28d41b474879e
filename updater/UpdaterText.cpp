/*
 * Produces the updater's texts: sizes and percentages for display, error messages, and the JSON
 * requests for the server. A request is escaped and assembled as a Unicode string and encoded to
 * GBK as its last step.
 */
#include "UpdaterText.h"

#include "platform/text/TextCodec.h"

#include <cmath>

QString FormatByteSize(int32_t n)
{
    const float f = static_cast<float>(n);
    // The limits are exclusive: 1024 gives "1024Byte", 1536 gives "1.50KB" and 1048576 still gives
    // "1024.00KB". Negative numbers fall through to the byte form.
    if (n > 1073741824)
        return QString::asprintf("%0.2fGB", static_cast<double>(f * (1.0f / 1073741824.0f)));
    if (n > 1048576)
        return QString::asprintf("%0.2fMB", static_cast<double>(f * (1.0f / 1048576.0f)));
    if (n > 1024)
        return QString::asprintf("%0.2fKB", static_cast<double>(f * (1.0f / 1024.0f)));
    return QString::asprintf("%dByte", n);
}

int ProgressPercent(int64_t written, int64_t size)
{
    // An empty file counts as complete, which also avoids a division by zero.
    if (size <= 0)
        return written >= 0 ? 100 : 0;
    const float p = static_cast<float>(written) / static_cast<float>(size) * 100.0f;
    if (!(p > 0.0f))
        return 0;
    if (p >= 100.0f)
        return 100;
    // Cut off, not rounded: 999 of 1000 bytes show as 99, not 100.
    return static_cast<int>(std::trunc(p));
}

QString JsonString(const QString& value)
{
    QString out;
    out.reserve(value.size() + 2);
    out += u'"';
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'"':
            out += QStringLiteral("\\\"");
            break;
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\b':
            out += QStringLiteral("\\b");
            break;
        case u'\f':
            out += QStringLiteral("\\f");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QString::asprintf("\\u%04x", c.unicode());
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

namespace {

// Text without a GBK form gives an empty array and sets `ok` to false. `ok` may be null; a request
// is never empty, so an empty result still tells of the failure.
QByteArray Encode(const QString& json, bool* ok)
{
    const std::optional<std::string> gbk = Utf8ToGbkStrict(json.toStdString());
    if (ok)
        *ok = gbk.has_value();
    return gbk ? QByteArray::fromStdString(*gbk) : QByteArray();
}

} // namespace

QByteArray FileListRequestText(const QString& systemId, bool* ok)
{
    return Encode(QStringLiteral("{\"SYSTEMID\":%1}").arg(JsonString(systemId)), ok);
}

// The values go into one arg() call, which fills all places in a single pass, so a "%2" inside a
// system id or file name is not replaced. `written` is sent as a quoted string, such as "4096".
QByteArray FileChunkRequestText(const QString& systemId, const QString& fileName, int64_t written, bool* ok)
{
    // Escaped as text first, then encoded: a GBK trail byte that happens to be
    // 0x5C stays part of its character.
    return Encode(QStringLiteral("{\"SYSTEMID\":%1,\"FILENAME\":%2,\"FILEWRPTR\":%3}")
                      .arg(JsonString(systemId), JsonString(fileName), JsonString(QString::number(written))),
        ok);
}

QString DownloadErrorText(int number)
{
    // Padded to three digits: 7 shows as (007), and longer numbers appear in full.
    return QStringLiteral("下载文件数据出现异常！(%1)").arg(number, 3, 10, QLatin1Char('0'));
}
