#pragma once
// The record layer of a BIFF8 stream: records appended with their 4-byte headers,
// little-endian payload helpers, the shared string table split over CONTINUE
// records, and patching of stream offsets written before they were known.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

class BiffRecordWriter {
public:
    // The most payload bytes one record carries; longer data goes on in CONTINUE records.
    static constexpr int kMaxRecordData = 8224;

    // Appends one record. The payload must not exceed kMaxRecordData.
    void Record(std::uint16_t id, const QByteArray& payload);
    qsizetype Position() const { return stream_.size(); }
    void PatchU32(qsizetype at, std::uint32_t value);
    // Appends zero bytes up to `size` (nothing when the stream is that long already).
    void PadTo(qsizetype size);
    const QByteArray& Bytes() const { return stream_; }

    // Where a bucket of the string table starts: the stream position of its first
    // string and that string's offset from the start of its record (header included).
    struct SstBucket {
        std::uint32_t streamOffset = 0;
        std::uint16_t recordOffset = 0;
    };
    // Writes the SST record and the CONTINUE records it needs, and returns the start
    // of every `bucketSize`-th string for the EXTSST record. A string's 3-byte header
    // never splits; a string's characters may, and go on after a fresh option byte in
    // the next record, never inside a UTF-16 unit or a surrogate pair.
    std::vector<SstBucket> StringTable(const std::vector<QString>& strings, std::uint32_t references, int bucketSize);

    static void PutU8(QByteArray& out, std::uint8_t value);
    static void PutU16(QByteArray& out, std::uint16_t value);
    static void PutU32(QByteArray& out, std::uint32_t value);
    // True when every UTF-16 unit is below 0x100: then the file keeps the text as one
    // byte per character ("compressed"), else as UTF-16LE.
    static bool FitsCompressed(const QString& text);
    // Characters of `text` from `from`, `count` units, in the chosen form.
    static void PutCharacters(QByteArray& out, const QString& text, qsizetype from, qsizetype count, bool compressed);
    // A short string (sheet and font names): 1-byte length, option byte, characters.
    static void PutShortString(QByteArray& out, const QString& text);

private:
    QByteArray stream_;
};
