/*
 * Feeds hand-made reply frames to CSocketRecvData and checks what its handlers receive. A frame
 * whose data fills the announced total is delivered at once. Shorter ones are kept per message
 * type until their sizes add up to the total, and then go out joined in sequence order if no
 * number is missing. Frames that cannot be used raise DroppedFrames, and a message cut off by a
 * new one raises AbandonedMessages.
 */
#include "CSocketRecvData.h"
#include "SocketBase.h"
#include "UpdFrame.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace reassemblytest {

using namespace UpdFrame;

namespace {

struct RecordingHandler : SocketBase {
    std::vector<std::pair<uint32_t, QByteArray>> received;
    int reconnects = 0;
    void OnRecv(const char* data, int length, uint32_t type) override
    {
        // The bytes are copied, so the record stays valid whatever the receiver does with its
        // buffer after the call.
        received.emplace_back(type, QByteArray(data, length));
    }
    void OnReconnect() override { ++reconnects; }
};

// Builds a frame as it looks once the length word has been cut off: a 24-byte header, then the
// data. The total is passed separately so that tests can announce more or less than they send.
QByteArray Frame(uint32_t type, uint32_t total, uint16_t sequence, const QByteArray& data)
{
    QByteArray frame;
    AppendU32(frame, type);
    AppendU32(frame, 0);
    AppendU32(frame, 0);
    AppendU32(frame, total);
    AppendU16(frame, sequence);
    AppendU16(frame, 0);
    AppendU32(frame, static_cast<uint32_t>(data.size()));
    return frame + data;
}

void Feed(CSocketRecvData& receiver, const QByteArray& frame)
{
    receiver.OnData(frame.constData(), static_cast<int>(frame.size()));
}

TEST(Reassembly, WholeMessageReachesItsHandler)
{
    CSocketRecvData receiver;
    RecordingHandler handler;
    receiver.SetHandler(kFileChunkType, &handler);
    const QByteArray message(5000, 'm');
    Feed(receiver, Frame(kFileChunkType, 5000, 0, message));
    ASSERT_EQ(handler.received.size(), 1u);
    EXPECT_EQ(handler.received[0].second, message);
    // The receiver remembers the handler it delivered to.
    EXPECT_EQ(receiver.CurrentHandler(), &handler);
}

TEST(Reassembly, FragmentsInAnyOrderAreJoinedOnceBySequence)
{
    const std::vector<std::vector<uint16_t>> orders = { { 2, 0, 1 }, { 0, 1, 2 }, { 1, 2, 0 } };
    for (const auto& order : orders) {
        CSocketRecvData receiver;
        RecordingHandler handler;
        receiver.SetHandler(kFileListType, &handler);
        // The pieces have 4, 4 and 2 bytes, which makes the total of 10 only when all three are
        // there.
        const QByteArray parts[] = { "aaaa", "bbbb", "cc" };
        for (size_t i = 0; i < order.size(); ++i) {
            // Checked before each frame, so delivery can only be caused by the last one, whatever
            // its sequence number.
            EXPECT_TRUE(handler.received.empty());
            Feed(receiver, Frame(kFileListType, 10, order[i], parts[order[i]]));
        }
        ASSERT_EQ(handler.received.size(), 1u);
        EXPECT_EQ(handler.received[0].second, "aaaabbbbcc");
        EXPECT_EQ(receiver.FragmentBytes(kFileListType), 0);
    }
}

TEST(Reassembly, RepeatedSequenceReplacesTheKeptFragment)
{
    CSocketRecvData receiver;
    RecordingHandler handler;
    receiver.SetHandler(kFileListType, &handler);
    Feed(receiver, Frame(kFileListType, 6, 0, "xxx"));
    // If both pieces were kept, 3 + 3 would reach the total of 6 and "xxxabc" would go out as a
    // message.
    Feed(receiver, Frame(kFileListType, 6, 0, "abc"));
    EXPECT_EQ(receiver.FragmentBytes(kFileListType), 3);
    Feed(receiver, Frame(kFileListType, 6, 1, "def"));
    ASSERT_EQ(handler.received.size(), 1u);
    EXPECT_EQ(handler.received[0].second, "abcdef");
}

// A message abandoned before its last piece never lends bytes to the next message of
// its type: a sequence number seen again starts afresh, and a message goes out only
// when every sequence of it has arrived.
TEST(Reassembly, AnAbandonedMessageIsNeverSplicedIntoTheNext)
{
    // Each piece has its own letter, so even one borrowed piece shows in the joined result.
    const QByteArray a[] = { QByteArray(1000, 'a'), QByteArray(1000, 'A'), QByteArray(1000, '@') };
    const QByteArray b[] = { QByteArray(1000, 'b'), QByteArray(1000, 'B'), QByteArray(1000, '#') };
    struct Case {
        const char* name;
        std::vector<uint16_t> abandoned; // sequences of A that arrive
        uint16_t first; // the server's first sequence number
    };
    const std::vector<Case> cases = {
        { "A's 1 and 3, numbered from 1", { 1, 3 }, 1 },
        { "A's 0 and 2, numbered from 0", { 0, 2 }, 0 },
        { "A's 2 and 1, numbered from 1", { 2, 1 }, 1 },
    };
    for (const auto& c : cases) {
        CSocketRecvData receiver;
        RecordingHandler handler;
        receiver.SetHandler(kFileChunkType, &handler);
        // Subtracting the first number turns a sequence into an array index: with numbering from
        // 1, sequence 3 is a[2].
        for (uint16_t s : c.abandoned)
            Feed(receiver, Frame(kFileChunkType, 3000, s, a[s - c.first]));
        Feed(receiver, Frame(kFileChunkType, 3000, c.first, b[0]));
        Feed(receiver, Frame(kFileChunkType, 3000, c.first + 1, b[1]));
        // In the first case a kept piece 3 of A would complete B's pieces 1 and 2: 3000 bytes, no
        // gap, but the wrong content. Nothing may go out yet.
        EXPECT_TRUE(handler.received.empty()) << c.name;
        Feed(receiver, Frame(kFileChunkType, 3000, c.first + 2, b[2]));
        ASSERT_EQ(handler.received.size(), 1u) << c.name;
        EXPECT_TRUE(handler.received[0].second == b[0] + b[1] + b[2]) << c.name;
        EXPECT_EQ(receiver.FragmentBytes(kFileChunkType), 0) << c.name;
        // A counts once as a message, not once for each of its two pieces.
        EXPECT_EQ(receiver.AbandonedMessages(), 1) << c.name;
    }
}

// Pieces that add up to the total but leave a gap in the sequence numbers are two
// messages' pieces: nothing is delivered.
TEST(Reassembly, PiecesWithAGapInTheirSequenceAreNotAMessage)
{
    CSocketRecvData receiver;
    RecordingHandler handler;
    receiver.SetHandler(kFileChunkType, &handler);
    Feed(receiver, Frame(kFileChunkType, 6, 0, "abc"));
    Feed(receiver, Frame(kFileChunkType, 6, 2, "def"));
    EXPECT_TRUE(handler.received.empty());
    EXPECT_EQ(receiver.FragmentBytes(kFileChunkType), 0);
    // Both pieces are thrown away, but the counter rises by one only.
    EXPECT_EQ(receiver.DroppedFrames(), 1);
}

TEST(Reassembly, DropsWhatCannotBeRoutedOrKept)
{
    CSocketRecvData receiver;
    RecordingHandler handler;
    receiver.SetHandler(kFileChunkType, &handler);
    // Longer than its total.
    Feed(receiver, Frame(kFileChunkType, 3, 0, "abcd"));
    // A type nobody asked for: neither delivered nor kept.
    Feed(receiver, Frame(999, 4, 0, "abcd"));
    // With a total of 8 this is a fragment, which would be kept if its type had a handler.
    Feed(receiver, Frame(999, 8, 0, "abcd"));
    EXPECT_EQ(receiver.FragmentBytes(999), 0);
    // Too short for a header; a fragment length beyond the frame.
    Feed(receiver, QByteArray(10, '\0'));
    // The fragment length starts at byte 20, after four 32-bit and two 16-bit fields. Setting its
    // low byte to 50 announces 50 bytes where only 4 follow.
    QByteArray lying = Frame(kFileChunkType, 100, 0, "abcd");
    lying[20] = 50;
    Feed(receiver, lying);
    // A total beyond what is ever joined.
    Feed(receiver, Frame(kFileChunkType, CSocketRecvData::kMaxMessageBytes + 1, 0, "abcd"));
    EXPECT_EQ(receiver.FragmentBytes(kFileChunkType), 0);
    EXPECT_TRUE(handler.received.empty());
    // One overlong frame, two of the unknown type, one too short, one with a false length and one
    // with too large a total make six.
    EXPECT_EQ(receiver.DroppedFrames(), 6);
}

TEST(Reassembly, FragmentsThatOverrunTheirTotalAreDiscarded)
{
    CSocketRecvData receiver;
    RecordingHandler handler;
    receiver.SetHandler(kFileChunkType, &handler);
    Feed(receiver, Frame(kFileChunkType, 6, 0, "abcd"));
    // 4 + 4 is more than the total of 6, so the piece already kept is discarded together with this
    // one.
    Feed(receiver, Frame(kFileChunkType, 6, 1, "efgh"));
    EXPECT_EQ(receiver.FragmentBytes(kFileChunkType), 0);
    // A fresh, consistent message still gets through.
    Feed(receiver, Frame(kFileChunkType, 6, 0, "abc"));
    Feed(receiver, Frame(kFileChunkType, 6, 1, "def"));
    ASSERT_EQ(handler.received.size(), 1u);
    EXPECT_EQ(handler.received[0].second, "abcdef");
}

TEST(Reassembly, ClearingFragmentsForgetsPartialMessages)
{
    CSocketRecvData receiver;
    RecordingHandler handler;
    receiver.SetHandler(kFileChunkType, &handler);
    Feed(receiver, Frame(kFileChunkType, 6, 0, "abc"));
    receiver.ClearFragments();
    Feed(receiver, Frame(kFileChunkType, 6, 1, "def"));
    EXPECT_TRUE(handler.received.empty());
    // Only the piece that came after the clearing is held. Had "abc" survived, the two would have
    // formed a complete message.
    EXPECT_EQ(receiver.FragmentBytes(kFileChunkType), 3);
}

TEST(Reassembly, HandlerIsTheOneThatSentTheLatestRequestOfTheType)
{
    CSocketRecvData receiver;
    RecordingHandler first;
    RecordingHandler second;
    receiver.SetHandler(kFileListType, &first);
    // There is one handler per type, and the later registration replaces the earlier one.
    receiver.SetHandler(kFileListType, &second);
    Feed(receiver, Frame(kFileListType, 1, 0, "a"));
    EXPECT_TRUE(first.received.empty());
    EXPECT_EQ(second.received.size(), 1u);
}

} // namespace

} // namespace reassemblytest
