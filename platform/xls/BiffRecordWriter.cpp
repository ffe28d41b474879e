/*
 * Appends BIFF records to a byte stream, each as a 16-bit id, a 16-bit payload length and the
 * payload, low byte first. Payloads are assembled in separate buffers with the Put helpers and
 * then handed to Record. The shared string table may outgrow one record, so it is split over
 * CONTINUE records, and the positions of every bucketSize-th string are returned.
 */
#include "platform/xls/BiffRecordWriter.h"

#include <QtGlobal>

namespace {

constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint8_t kHighByte = 0x01; // option byte: characters are UTF-16LE

} // namespace

void BiffRecordWriter::Record(std::uint16_t id, const QByteArray& payload)
{
    // Record does not split: the caller must keep the payload within the limit, as StringTable
    // does.
    Q_ASSERT(payload.size() <= kMaxRecordData);
    PutU16(stream_, id);
    PutU16(stream_, std::uint16_t(payload.size()));
    stream_.append(payload);
}

// Overwrites four bytes that must already be in the stream; 0x00012345 is stored as 45 23 01 00.
void BiffRecordWriter::PatchU32(qsizetype at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        stream_[at + i] = char((value >> (8 * i)) & 0xFF);
}

void BiffRecordWriter::PadTo(qsizetype size)
{
    // A stream already at or past the size is left as it is, never cut.
    if (stream_.size() < size)
        stream_.append(size - stream_.size(), '\0');
}

std::vector<BiffRecordWriter::SstBucket> BiffRecordWriter::StringTable(
    const std::vector<QString>& strings, std::uint32_t references, int bucketSize)
{
    std::vector<SstBucket> buckets;
    QByteArray record;
    std::uint16_t id = kSst;
    PutU32(record, references);
    PutU32(record, std::uint32_t(strings.size()));
    // The first flush writes the SST record; the id then changes, so the later ones write
    // CONTINUE.
    const auto flush = [&] {
        Record(id, record);
        record.clear();
        id = kContinue;
    };
    constexpr int kHeader = 3; // character count and option byte

    for (std::size_t i = 0; i < strings.size(); ++i) {
        const QString& text = strings[i];
        const bool compressed = FitsCompressed(text);
        const int unit = compressed ? 1 : 2;
        // The header and at least the first character (or the whole of a pair) stay together.
        const int first = (!compressed && text.size() > 1 && text.at(0).isHighSurrogate()) ? 2 : 1;
        // An uncompressed string that starts with a surrogate pair needs 3 + 2 * 2 = 7 free bytes
        // here, otherwise it moves to the next record.
        if (record.size() + kHeader + (text.isEmpty() ? 0 : first * unit) > kMaxRecordData)
            flush();
        // Must follow the possible flush, or the position would point into the finished record.
        // The 4 stands for the record header not yet written: string 0 comes after 8 bytes of
        // counts, so its offset in the record is 12.
        if (i % std::size_t(bucketSize) == 0)
            buckets.push_back({ std::uint32_t(Position() + 4 + record.size()), std::uint16_t(4 + record.size()) });
        PutU16(record, std::uint16_t(text.size()));
        PutU8(record, compressed ? 0 : kHighByte);

        qsizetype done = 0;
        while (done < text.size()) {
            // Counted in whole characters, so an odd byte left over in a two-byte string stays
            // unused.
            qsizetype fit = (kMaxRecordData - record.size()) / unit;
            if (fit >= text.size() - done) {
                PutCharacters(record, text, done, text.size() - done, compressed);
                break;
            }
            // Steps back by one so that a surrogate pair is not divided between records.
            if (fit > 0 && text.at(done + fit - 1).isHighSurrogate() && text.at(done + fit).isLowSurrogate())
                --fit;
            PutCharacters(record, text, done, fit, compressed);
            done += fit;
            flush();
            // A record that continues a string starts with the option byte again, before the
            // remaining characters.
            PutU8(record, compressed ? 0 : kHighByte);
        }
    }
    // Writes the last record; an empty list still gives an SST record with its two counts.
    flush();
    return buckets;
}

void BiffRecordWriter::PutU8(QByteArray& out, std::uint8_t value)
{
    out.append(char(value));
}

void BiffRecordWriter::PutU16(QByteArray& out, std::uint16_t value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

void BiffRecordWriter::PutU32(QByteArray& out, std::uint32_t value)
{
    PutU16(out, std::uint16_t(value & 0xFFFF));
    PutU16(out, std::uint16_t(value >> 16));
}

bool BiffRecordWriter::FitsCompressed(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

// With compressed set the high byte is dropped, so the caller must have checked the text with
// FitsCompressed.
void BiffRecordWriter::PutCharacters(
    QByteArray& out, const QString& text, qsizetype from, qsizetype count, bool compressed)
{
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t u = text.at(i).unicode();
        if (compressed)
            PutU8(out, std::uint8_t(u));
        else
            PutU16(out, u);
    }
}

void BiffRecordWriter::PutShortString(QByteArray& out, const QString& text)
{
    // The length field is one byte, hence 255. The cut comes before the compression test, so a
    // wide character beyond it does not force two-byte storage.
    const QString s = text.left(255);
    const bool compressed = FitsCompressed(s);
    PutU8(out, std::uint8_t(s.size()));
    PutU8(out, compressed ? 0 : kHighByte);
    PutCharacters(out, s, 0, s.size(), compressed);
}
