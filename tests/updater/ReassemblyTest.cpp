#include "CSocketRecvData.h"
#include "SocketBase.h"
#include "UpdFrame.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace UpdFrame;

namespace {

struct RecordingHandler : SocketBase {
    std::vector<std::pair<uint32_t, QByteArray>> received;
    int reconnects = 0;
    void OnRecv(const char* data, int length, uint32_t type) override
    {
        received.emplace_back(type, QByteArray(data, length));
    }
    void OnReconnect() override { ++reconnects; }
};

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
    EXPECT_EQ(receiver.CurrentHandler(), &handler);
}

TEST(Reassembly, FragmentsInAnyOrderAreJoinedOnceBySequence)
{
    const std::vector<std::vector<uint16_t>> orders = { { 2, 0, 1 }, { 0, 1, 2 }, { 1, 2, 0 } };
    for (const auto& order : orders) {
        CSocketRecvData receiver;
        RecordingHandler handler;
        receiver.SetHandler(kFileListType, &handler);
        const QByteArray parts[] = { "aaaa", "bbbb", "cc" };
        for (size_t i = 0; i < order.size(); ++i) {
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
    Feed(receiver, Frame(kFileListType, 6, 0, "abc"));
    EXPECT_EQ(receiver.FragmentBytes(kFileListType), 3);
    Feed(receiver, Frame(kFileListType, 6, 1, "def"));
    ASSERT_EQ(handler.received.size(), 1u);
    EXPECT_EQ(handler.received[0].second, "abcdef");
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
    Feed(receiver, Frame(999, 8, 0, "abcd"));
    EXPECT_EQ(receiver.FragmentBytes(999), 0);
    // Too short for a header; a fragment length beyond the frame.
    Feed(receiver, QByteArray(10, '\0'));
    QByteArray lying = Frame(kFileChunkType, 100, 0, "abcd");
    lying[20] = 50;
    Feed(receiver, lying);
    // A total beyond what is ever joined.
    Feed(receiver, Frame(kFileChunkType, CSocketRecvData::kMaxMessageBytes + 1, 0, "abcd"));
    EXPECT_EQ(receiver.FragmentBytes(kFileChunkType), 0);
    EXPECT_TRUE(handler.received.empty());
    EXPECT_EQ(receiver.DroppedFrames(), 6);
}

TEST(Reassembly, FragmentsThatOverrunTheirTotalAreDiscarded)
{
    CSocketRecvData receiver;
    RecordingHandler handler;
    receiver.SetHandler(kFileChunkType, &handler);
    Feed(receiver, Frame(kFileChunkType, 6, 0, "abcd"));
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
    EXPECT_EQ(receiver.FragmentBytes(kFileChunkType), 3);
}

TEST(Reassembly, HandlerIsTheOneThatSentTheLatestRequestOfTheType)
{
    CSocketRecvData receiver;
    RecordingHandler first;
    RecordingHandler second;
    receiver.SetHandler(kFileListType, &first);
    receiver.SetHandler(kFileListType, &second);
    Feed(receiver, Frame(kFileListType, 1, 0, "a"));
    EXPECT_TRUE(first.received.empty());
    EXPECT_EQ(second.received.size(), 1u);
}

} // namespace
