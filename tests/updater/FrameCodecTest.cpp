/*
 * Checks the byte layout of request and reply frames and the cutting of a reply stream into
 * frames. Requests are built whole, with their length word in front. Replies pass through
 * ReplyStreamCutter, which strips the length word, and what TakeFrame returns is the form
 * ParseReplyFrame reads.
 */
#include "ReplyStreamCutter.h"
#include "UpdFrame.h"

#include <QList>

#include <gtest/gtest.h>

namespace framecodectest {

using namespace UpdFrame;

namespace {

QByteArray LengthWord(uint32_t n)
{
    QByteArray out;
    AppendU32(out, n);
    return out;
}

TEST(RequestFrame, HasTheMarkerAZeroChecksumAndBothLengths)
{
    const QByteArray payload(R"({"SYSTEMID":"1002"})");
    const auto frame = BuildRequestFrame(kFileListType, payload);
    ASSERT_TRUE(frame);
    // The words are little-endian. The payload has 19 bytes (0x13), and the leading length is 35
    // (0x23): the four words after it, 16 bytes, plus the payload.
    const QByteArray expected = QByteArray::fromHex("23000000"
                                                    "9c2f0000"
                                                    "38550000"
                                                    "00000000"
                                                    "13000000")
        + payload;
    EXPECT_EQ(*frame, expected);
}

TEST(RequestFrame, RefusesPayloadsBeyondTheRequestBuffer)
{
    EXPECT_TRUE(BuildRequestFrame(kFileChunkType, QByteArray(kMaxRequestPayload, 'a')));
    EXPECT_FALSE(BuildRequestFrame(kFileChunkType, QByteArray(kMaxRequestPayload + 1, 'a')));
}

TEST(ReplyFrame, ParsesTheHeaderAndRefusesShortOrOverlongFrames)
{
    QByteArray frame;
    AppendU32(frame, kFileChunkType);
    AppendU32(frame, 7);
    AppendU32(frame, 7);
    AppendU32(frame, 9000);
    AppendU16(frame, 3);
    AppendU16(frame, 0);
    AppendU32(frame, 5);
    frame.append("hello");
    ReplyHeader header;
    const char* data = nullptr;
    ASSERT_TRUE(ParseReplyFrame(frame.constData(), int(frame.size()), header, data));
    EXPECT_EQ(header.type, kFileChunkType);
    EXPECT_EQ(header.total, 9000u);
    EXPECT_EQ(header.sequence, 3);
    EXPECT_EQ(header.fragmentLength, 5u);
    EXPECT_EQ(QByteArray(data, 5), "hello");

    // The header takes 24 bytes: four 32-bit words, two 16-bit ones and the 32-bit fragment
    // length. 23 bytes therefore cannot hold it.
    EXPECT_FALSE(ParseReplyFrame(frame.constData(), 23, header, data));
    EXPECT_FALSE(ParseReplyFrame(frame.constData(), 28, header, data)); // announces 5, carries 4
}

TEST(ReplyStreamCutter, AssemblesAFrameFedOneByteAtATimeWithoutReadingAhead)
{
    const QByteArray stream = LengthWord(6) + "abcdef" + LengthWord(2) + "xy";
    ReplyStreamCutter cutter;
    QList<QByteArray> frames;
    qsizetype pos = 0;
    while (pos < stream.size()) {
        // Wanted stays above zero only because a ready frame is taken at once, which sets the
        // cutter back to waiting for a length word.
        ASSERT_GT(cutter.Wanted(), 0);
        cutter.Append(stream.constData() + pos, 1);
        ++pos;
        if (cutter.Current() == ReplyStreamCutter::State::FrameReady)
            frames.append(cutter.TakeFrame());
    }
    EXPECT_EQ(frames, QList<QByteArray>({ "abcdef", "xy" }));
}

TEST(ReplyStreamCutter, WantsExactlyTheMissingBytes)
{
    ReplyStreamCutter cutter;
    EXPECT_EQ(cutter.Wanted(), 4);
    cutter.Append(LengthWord(10).left(3));
    EXPECT_EQ(cutter.Wanted(), 1);
    cutter.Append(LengthWord(10).mid(3));
    EXPECT_EQ(cutter.Wanted(), 10);
    // Bytes beyond the frame are not taken.
    EXPECT_EQ(cutter.Append(QByteArray("0123456789NEXT")), ReplyStreamCutter::State::FrameReady);
    EXPECT_EQ(cutter.TakeFrame(), "0123456789");
    // "NEXT" was not consumed, so the caller would have to offer it again; the cutter expects a
    // new length word.
    EXPECT_EQ(cutter.Wanted(), 4);
}

TEST(ReplyStreamCutter, ReportsLengthWordsOutsideTheLimits)
{
    // Zero, the first value over the limit, and a value that would turn negative in a signed
    // 32-bit integer.
    for (uint32_t bad : { 0u, kMaxReplyFrame + 1, 0xFFFFFFFFu }) {
        ReplyStreamCutter cutter;
        EXPECT_EQ(cutter.Append(LengthWord(bad)), ReplyStreamCutter::State::BadLength) << bad;
        EXPECT_EQ(cutter.Wanted(), 0);
        EXPECT_EQ(cutter.BadLengthWord(), bad);
        cutter.Reset();
        EXPECT_EQ(cutter.Wanted(), 4);
    }
    ReplyStreamCutter cutter;
    // The limit itself is allowed; only the frame's bytes are still to come.
    EXPECT_EQ(cutter.Append(LengthWord(kMaxReplyFrame)), ReplyStreamCutter::State::NeedMore);
}

} // namespace

} // namespace framecodectest
