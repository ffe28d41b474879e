/*
 * Runs a byte sequence through the stream cutter, one of two framers and the dispatcher, and
 * counts what comes out. Handlers are registered once beforehand and stay in the shared
 * dispatcher, while the cutter and framers are new for each run, so no partial message carries
 * over. A run ends at the first protocol error.
 */
#include "WireHarness.h"

#include "net/Dispatcher.h"
#include "net/PacketFramer.h"
#include "platform/net/StreamCutter.h"

#include "CustLogin.pb.h"
#include "MessageInfo.pb.h"

#include <algorithm>

namespace buff = com::quorvel::tc::common::buff;

void WireHarnessSetUp()
{
    auto& d = Dispatcher::Instance();
    d.RegisterReply<buff::CustLoginMsg::Response>(
        13001, [](std::unique_ptr<buff::CustLoginMsg::Response> r, std::uint32_t) { (void)r->ByteSizeLong(); });
    d.RegisterReply<buff::MessageCountMsg::Response>(
        13980, [](std::unique_ptr<buff::MessageCountMsg::Response> r, std::uint32_t) { (void)r->ByteSizeLong(); });
    d.Register(13039, [](std::uint32_t, int, const std::string& text) { (void)text.size(); });
}

WireHarnessStats WireHarnessRun(const std::uint8_t* data, std::size_t size)
{
    WireHarnessStats stats;
    if (size == 0)
        return stats;
    // The first byte holds settings and is not part of the stream. Its low six bits give chunks of
    // 1 to 442 bytes: 0x43 means 1 + 3 * 7 = 22, with buffers alternating between the two framers.
    const std::size_t chunk = 1 + (data[0] & 0x3F) * 7;
    const bool alternate = data[0] & 0x40;
    ++data;
    --size;

    // Small limits keep the fuzzer's memory bounded; the logic is the same.
    StreamCutter cutter(1 << 20);
    PacketFramer framers[2] = { PacketFramer(1 << 20), PacketFramer(1 << 20) };
    auto& d = Dispatcher::Instance();
    for (std::size_t at = 0; at < size && !stats.protocolError; at += chunk) {
        const std::size_t n = std::min(chunk, size - at);
        const bool ok = cutter.Feed(reinterpret_cast<const char*>(data + at), n, [&](std::string_view b) {
            const int c = alternate ? static_cast<int>(stats.buffers % 2) : 0;
            ++stats.buffers;
            auto m = framers[c].ParseReceived(b.data(), b.size());
            if (m) {
                ++stats.messages;
                d.DispatchResponse(m->type, c == 0 ? 1 : 100, m->payload);
            }
        });
        stats.protocolError = !ok;
    }
    return stats;
}
