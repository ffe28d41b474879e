// Costs of the wire, each beside memcpy and a bare protobuf parse of the same payload,
// for replies of 1 KB, 64 KB and 1 MB:
//   wire_bench [--benchmark_repetitions=N] [google benchmark options]
// Every benchmark runs 9 times unless told otherwise; after the table the program prints
// the receive path's median beside the bare parse's median for each size, with the
// target ratio, and the allocations one reply costs.
#include "net/Dispatcher.h"
#include "net/PacketFramer.h"
#include "platform/net/StreamCutter.h"

#include "CustLogin.pb.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

// Counts heap allocations, so each benchmark can report what one reply costs. A plain
// counter: the benchmarks run on one thread, and an atomic one would tax every
// allocation of the code measured.
namespace {
std::uint64_t g_allocations = 0;
}

void* operator new(std::size_t n)
{
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

// Allocations per iteration since `start`, as a benchmark counter.
void CountAllocations(benchmark::State& state, std::uint64_t start)
{
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(g_allocations - start)
        / static_cast<double>(state.iterations() ? state.iterations() : 1));
}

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
    const auto allocations = g_allocations;
    for (auto _ : state) {
        CustLoginMsg::Response r;
        benchmark::DoNotOptimize(r.ParsePartialFromString(payload));
    }
    CountAllocations(state, allocations);
    state.SetBytesProcessed(state.iterations() * payload.size());
}
BENCHMARK(BM_ProtobufParse)->Apply(Sizes);

void BM_HeapParse(benchmark::State& state)
{
    const std::string payload = Reply(state.range(0));
    for (auto _ : state) {
        auto r = std::make_unique<CustLoginMsg::Response>();
        benchmark::DoNotOptimize(r->ParsePartialFromString(payload));
    }
}
BENCHMARK(BM_HeapParse)->Apply(Sizes);

void BM_DispatchOnly(benchmark::State& state)
{
    const std::string payload = Reply(state.range(0));
    auto& d = Dispatcher::Instance();
    std::size_t seen = 0;
    d.RegisterReply<CustLoginMsg::Response>(
        13014, [&](std::unique_ptr<CustLoginMsg::Response> r, std::uint32_t) { seen += r->orgname().size(); });
    for (auto _ : state)
        d.DispatchResponse(13014, 1, payload);
    d.ClearHandlers();
}
BENCHMARK(BM_DispatchOnly)->Apply(Sizes);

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
    const auto allocations = g_allocations;
    for (auto _ : state) {
        std::optional<PacketFramer::Message> m;
        for (const auto& b : buffers)
            m = framer.ParseReceived(b);
        benchmark::DoNotOptimize(m);
    }
    CountAllocations(state, allocations);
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
    const auto allocations = g_allocations;
    for (auto _ : state) {
        for (std::size_t at = 0; at < stream.size(); at += 65536)
            cutter.Feed(stream.data() + at, std::min<std::size_t>(65536, stream.size() - at), [&](std::string_view b) {
                if (auto m = framer.ParseReceived(b.data(), b.size()))
                    d.DispatchResponse(m->type, 1, m->payload);
            });
    }
    CountAllocations(state, allocations);
    benchmark::DoNotOptimize(seen);
    state.SetBytesProcessed(state.iterations() * payload.size());
    d.ClearHandlers();
}
BENCHMARK(BM_ReceivePath)->Apply(Sizes);

// Keeps the median of every benchmark while the console shows the usual table.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    struct Median {
        double ns = 0;
        double allocs = 0;
    };
    std::map<std::string, Median> medians;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!median && !single)
                continue;
            Median& m = medians[run.run_name.str()];
            // CPU time: on a busy machine the wall clock also counts other programs.
            m.ns = run.GetAdjustedCPUTime();
            if (auto it = run.counters.find("allocs"); it != run.counters.end())
                m.allocs = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// The receive path (cutter, reassembly, dispatch with its parse) beside a bare parse of
// the same payload, size by size, with the ratio it must keep.
int PrintRatios(const MedianReporter& reporter)
{
    struct Target {
        const char* size;
        const char* label;
        double ratio;
    };
    const Target targets[] = { { "1024", "1 KB", 1.25 }, { "65536", "64 KB", 2.5 }, { "1048576", "1 MB", 3.0 } };
    int missed = 0;
    std::printf("\nReceive path against a bare protobuf parse of the same payload (medians of CPU time):\n");
    std::printf("  %-6s %12s %14s %7s %8s %13s\n", "reply", "parse", "receive path", "ratio", "target", "allocations");
    for (const auto& t : targets) {
        const auto parse = reporter.medians.find(std::string("BM_ProtobufParse/") + t.size);
        const auto path = reporter.medians.find(std::string("BM_ReceivePath/") + t.size);
        if (parse == reporter.medians.end() || path == reporter.medians.end() || parse->second.ns <= 0)
            continue;
        const double ratio = path->second.ns / parse->second.ns;
        const bool ok = ratio <= t.ratio;
        missed += ok ? 0 : 1;
        std::printf("  %-6s %9.0f ns %11.0f ns %6.2fx %6.2fx %6.0f (%.0f) %s\n", t.label, parse->second.ns,
            path->second.ns, ratio, t.ratio, path->second.allocs, parse->second.allocs, ok ? "within" : "OVER");
    }
    std::printf("  (allocations: per reply on the receive path, and in brackets those of the bare parse)\n");
    return missed;
}

} // namespace

int main(int argc, char** argv)
{
    // Nine repetitions by default, reported as aggregates, so the figures are medians.
    std::vector<char*> args(argv, argv + argc);
    bool repetitions = false;
    for (int i = 1; i < argc; ++i)
        repetitions |= std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
    static char reps[] = "--benchmark_repetitions=9";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    // Repetitions of all benchmarks in random order: a change of load hits each alike.
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (!repetitions) {
        args.push_back(reps);
        args.push_back(aggregates);
        args.push_back(interleave);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatios(reporter);
    return 0;
}
