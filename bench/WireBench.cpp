// Costs of the wire, each beside memcpy and a bare protobuf parse of the same payload,
// for replies of 1 KB, 64 KB and 1 MB:
//   wire_bench --benchmark_counters_tabular=true
#include "net/Dispatcher.h"
#include "net/PacketFramer.h"
#include "platform/net/StreamCutter.h"

#include "CustLogin.pb.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using com::quorvel::tc::common::buff::CustLoginMsg;

// A serialised reply of about `size` bytes: one large bytes field plus a few small ones.
std::string Reply(std::size_t size)
{
    CustLoginMsg::Response r;
    r.set_custno("C000123");
    r.set_custname("name");
    r.set_orgname(std::string(size > 64 ? size - 64 : 1, 'x'));
    return r.SerializeAsString();
}

// The buffers the server sends for a reply: one, or 1024-byte fragments.
std::vector<std::string> Buffers(std::uint32_t type, const std::string& payload)
{
    std::vector<std::string> out;
    const auto m = static_cast<std::uint32_t>(payload.size());
    if (payload.size() <= 1024) {
        out.push_back(PacketFramer::BuildReceived(type, m, 1, 1, payload));
        return out;
    }
    const std::size_t count = (payload.size() + 1023) / 1024;
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(PacketFramer::BuildReceived(type, m, static_cast<std::uint16_t>(i + 1), i + 1 == count ? 1 : 0,
            std::string_view(payload).substr(i * 1024, 1024)));
    return out;
}

std::string Stream(const std::vector<std::string>& buffers)
{
    std::string s;
    for (const auto& b : buffers)
        s += b;
    return s;
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(1024)->Arg(64 * 1024)->Arg(1024 * 1024);
}

void BM_Memcpy(benchmark::State& state)
{
    const std::string src = Reply(state.range(0));
    std::string dst(src.size(), '\0');
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * src.size());
}
BENCHMARK(BM_Memcpy)->Apply(Sizes);

void BM_ProtobufParse(benchmark::State& state)
{
    const std::string payload = Reply(state.range(0));
    for (auto _ : state) {
        CustLoginMsg::Response r;
        benchmark::DoNotOptimize(r.ParsePartialFromString(payload));
    }
    state.SetBytesProcessed(state.iterations() * payload.size());
}
BENCHMARK(BM_ProtobufParse)->Apply(Sizes);

void BM_Crc32(benchmark::State& state)
{
    const std::string payload = Reply(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Crc32(payload));
    state.SetBytesProcessed(state.iterations() * payload.size());
}
BENCHMARK(BM_Crc32)->Apply(Sizes);

void BM_BuildFrame(benchmark::State& state)
{
    const std::string payload = Reply(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(PacketFramer::BuildFrame(payload, 13004));
    state.SetBytesProcessed(state.iterations() * payload.size());
}
BENCHMARK(BM_BuildFrame)->Apply(Sizes);

void BM_StreamCut(benchmark::State& state)
{
    const std::string payload = Reply(state.range(0));
    const std::string stream = Stream(Buffers(13014, payload));
    StreamCutter cutter;
    for (auto _ : state) {
        std::size_t n = 0;
        // 64 KB reads, as the network client does.
        for (std::size_t at = 0; at < stream.size(); at += 65536)
            cutter.Feed(stream.data() + at, std::min<std::size_t>(65536, stream.size() - at),
                [&](std::string_view b) { n += b.size(); });
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(state.iterations() * payload.size());
}
BENCHMARK(BM_StreamCut)->Apply(Sizes);

void BM_Reassemble(benchmark::State& state)
{
    const std::string payload = Reply(state.range(0));
    const auto buffers = Buffers(13014, payload);
    PacketFramer framer;
    for (auto _ : state) {
        std::optional<PacketFramer::Message> m;
        for (const auto& b : buffers)
            m = framer.ParseReceived(b);
        benchmark::DoNotOptimize(m);
    }
    state.SetBytesProcessed(state.iterations() * payload.size());
}
BENCHMARK(BM_Reassemble)->Apply(Sizes);

// Cutter, reassembly and the dispatcher's parsing case together: the receive path
// without the socket and the thread hop.
void BM_ReceivePath(benchmark::State& state)
{
    const std::string payload = Reply(state.range(0));
    const std::string stream = Stream(Buffers(13014, payload));
    auto& d = Dispatcher::Instance();
    std::size_t seen = 0;
    d.RegisterReply<CustLoginMsg::Response>(
        13014, [&](std::unique_ptr<CustLoginMsg::Response> r, std::uint32_t) { seen += r->orgname().size(); });
    StreamCutter cutter;
    PacketFramer framer;
    for (auto _ : state) {
        for (std::size_t at = 0; at < stream.size(); at += 65536)
            cutter.Feed(stream.data() + at, std::min<std::size_t>(65536, stream.size() - at), [&](std::string_view b) {
                if (auto m = framer.ParseReceived(b.data(), b.size()))
                    d.DispatchResponse(m->type, 1, m->payload);
            });
    }
    benchmark::DoNotOptimize(seen);
    state.SetBytesProcessed(state.iterations() * payload.size());
    d.ClearHandlers();
}
BENCHMARK(BM_ReceivePath)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
