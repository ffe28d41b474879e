/*
 * Replays a byte string as one or more connections and counts what comes out. Each frame the
 * cutter completes goes to the receiver, which calls one handler registered for both reply types.
 * The handler's message count is copied into the result at the end, so joined messages are counted
 * there and frames in the loop. After a bad length the cutter and the stored fragments are cleared
 * together.
 */
#include "ReplyHarness.h"

#include "CSocketRecvData.h"
#include "ReplyStreamCutter.h"
#include "SocketBase.h"
#include "UpdFrame.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Reads every byte it is given, so a message shorter than it claims shows up under the
// address sanitizer.
struct TouchingHandler : SocketBase {
    std::size_t messages = 0;
    unsigned sum = 0;
    void OnRecv(const char* data, int length, uint32_t) override
    {
        if (length < 0)
            std::abort();
        for (int i = 0; i < length; ++i)
            sum += static_cast<unsigned char>(data[i]);
        ++messages;
    }
    void OnReconnect() override { }
};

} // namespace

ReplyHarnessStats ReplyHarnessRun(const std::uint8_t* data, std::size_t size)
{
    ReplyHarnessStats stats;
    if (size == 0)
        return stats;
    // Gives 1 to 1652: a first byte of 2 means reads of 27 bytes.
    const int chunk = 1 + (data[0] & 0x7F) * 13;
    ++data;
    --size;

    CSocketRecvData receiver;
    TouchingHandler handler;
    receiver.SetHandler(UpdFrame::kFileListType, &handler);
    receiver.SetHandler(UpdFrame::kFileChunkType, &handler);
    ReplyStreamCutter cutter;
    std::size_t at = 0;
    while (at < size) {
        // The floor of 1 keeps the loop moving if Wanted() is not positive.
        const int take = static_cast<int>(std::min<std::size_t>({ std::size_t(chunk),
            std::size_t(std::max(cutter.Wanted(), 1)), size - at }));
        switch (cutter.Append(reinterpret_cast<const char*>(data + at), take)) {
        case ReplyStreamCutter::State::NeedMore:
            break;
        case ReplyStreamCutter::State::FrameReady: {
            const QByteArray frame = cutter.TakeFrame();
            ++stats.frames;
            receiver.OnData(frame.constData(), static_cast<int>(frame.size()));
            break;
        }
        case ReplyStreamCutter::State::BadLength:
            // The manager drops the connection: the next bytes start a new one.
            ++stats.badLengths;
            cutter.Reset();
            receiver.ClearFragments();
            break;
        }
        at += static_cast<std::size_t>(take);
    }
    stats.messages = handler.messages;
    return stats;
}
