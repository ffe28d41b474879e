// Costs of the wire, each beside memcpy and a bare protobuf parse of the same payload,
// for replies of 1 KB, 64 KB and 1 MB:
//   wire_bench [--benchmark_repetitions=N] [google benchmark options]
// Every benchmark runs 9 times unless told otherwise, in random order. After the table
// the program times the receive path and the bare parse side by side for each size (see
// MeasurePaired) and prints the ratios beside their targets, with the allocations one
// reply costs.
#include "net/Dispatcher.h"
#include "net/PacketFramer.h"
#include "platform/net/StreamCutter.h"

#include "CustLogin.pb.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <algorithm>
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

// What the receive path is measured against: a parse of the payload into a reply on the
// stack.
void BareParse(const std::string& payload)
{
    CustLoginMsg::Response r;
    benchmark::DoNotOptimize(r.ParsePartialFromString(payload));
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
    for (auto _ : state)
        BareParse(payload);
    CountAllocations(state, allocations);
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
// without the socket and the thread hop. One reply per Run().
class ReceivePath {
public:
    explicit ReceivePath(const std::string& payload)
        : stream_(Stream(Buffers(13014, payload)))
    {
        Dispatcher::Instance().RegisterReply<CustLoginMsg::Response>(
            13014, [this](std::unique_ptr<CustLoginMsg::Response> r, std::uint32_t) { seen_ += r->orgname().size(); });
    }
    ~ReceivePath() { Dispatcher::Instance().ClearHandlers(); }
    ReceivePath(const ReceivePath&) = delete;
    ReceivePath& operator=(const ReceivePath&) = delete;

    void Run()
    {
        auto& d = Dispatcher::Instance();
        // 64 KB reads, as the network client does.
        for (std::size_t at = 0; at < stream_.size(); at += 65536)
            cutter_.Feed(stream_.data() + at, std::min<std::size_t>(65536, stream_.size() - at), [&](std::string_view b) {
                if (auto m = framer_.ParseReceived(b.data(), b.size()))
                    d.DispatchResponse(m->type, 1, m->payload);
            });
    }
    std::size_t Seen() const { return seen_; }

private:
    const std::string stream_;
    StreamCutter cutter_;
    PacketFramer framer_;
    std::size_t seen_ = 0;
};

void BM_ReceivePath(benchmark::State& state)
{
    const std::string payload = Reply(state.range(0));
    ReceivePath path(payload);
    const auto allocations = g_allocations;
    for (auto _ : state)
        path.Run();
    CountAllocations(state, allocations);
    benchmark::DoNotOptimize(path.Seen());
    state.SetBytesProcessed(state.iterations() * payload.size());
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

double ThreadCpuNs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// The receive path and the bare parse of the same payload side by side: short batches of
// each in turn (about a millisecond apiece, the order alternating), timed in processor
// time of this thread; the ratio of each pair, and the median over the pairs. A change of
// load on the machine hits both halves of a pair alike.
struct Paired {
    double parseNs = 0;
    double pathNs = 0;
    double ratio = 0;
};

Paired MeasurePaired(std::size_t size, int pairs)
{
    const std::string payload = Reply(size);
    ReceivePath path(payload);
    const int batch = static_cast<int>(std::max<std::size_t>(4, (std::size_t(4) << 20) / (payload.size() + 4096)));
    auto time = [&](auto&& fn) {
        const double start = ThreadCpuNs();
        for (int i = 0; i < batch; ++i)
            fn();
        return (ThreadCpuNs() - start) / batch;
    };
    std::vector<double> parse, run, ratio;
    for (int i = 0; i < pairs + 1; ++i) {
        double p, r;
        if (i % 2 == 0) {
            p = time([&] { BareParse(payload); });
            r = time([&] { path.Run(); });
        } else {
            r = time([&] { path.Run(); });
            p = time([&] { BareParse(payload); });
        }
        if (i == 0)
            continue; // warm-up
        parse.push_back(p);
        run.push_back(r);
        ratio.push_back(r / p);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    benchmark::DoNotOptimize(path.Seen());
    return { median(parse), median(run), median(ratio) };
}

// The receive path beside a bare parse, size by size, with the ratio it must keep.
int PrintRatios(const MedianReporter& reporter)
{
    struct Target {
        std::size_t size;
        const char* label;
        double ratio;
    };
    const Target targets[] = { { 1024, "1 KB", 1.25 }, { 65536, "64 KB", 2.5 }, { 1048576, "1 MB", 3.0 } };
    constexpr int kPairs = 41;
    int missed = 0;
    std::printf("\nReceive path (cutter, reassembly, dispatch with its parse) against a bare protobuf parse of the\n"
                "same payload: medians of %d pairs of batches run in turn, processor time:\n",
        kPairs);
    std::printf("  %-6s %12s %14s %7s %8s %13s\n", "reply", "parse", "receive path", "ratio", "target", "allocations");
    for (const auto& t : targets) {
        const Paired p = MeasurePaired(t.size, kPairs);
        const bool ok = p.ratio <= t.ratio;
        missed += ok ? 0 : 1;
        const std::string key = "/" + std::to_string(t.size);
        const auto parse = reporter.medians.find("BM_ProtobufParse" + key);
        const auto path = reporter.medians.find("BM_ReceivePath" + key);
        const double parseAllocs = parse == reporter.medians.end() ? 0 : parse->second.allocs;
        const double pathAllocs = path == reporter.medians.end() ? 0 : path->second.allocs;
        std::printf("  %-6s %9.0f ns %11.0f ns %6.2fx %6.2fx %6.0f (%.0f) %s\n", t.label, p.parseNs, p.pathNs, p.ratio,
            t.ratio, pathAllocs, parseAllocs, ok ? "within" : "OVER");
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
