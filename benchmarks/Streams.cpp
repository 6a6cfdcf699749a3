// Reading many small values from a receive stream must stay linear in their number and
// close to the cost of copying the same bytes. Measures reading 1 M and 8 M 32-bit
// integers with `>>`, and memcpy of the same bytes as the anchor, then prints
// time(8 M) / time(1 M) (linear: at most 9) and read / memcpy for each size (at most 10).

#include "Utils/Model/Streams/RecvStream.h"
#include "benchmarks/BenchmarkReport.h"

#include <benchmark/benchmark.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#else
#include <unistd.h>
#endif

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

StreamBytes makeBytes(std::int64_t count) {
    StreamBytes bytes(static_cast<std::size_t>(count) * 4);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 31);
    }
    return bytes;
}

// Bytes a stream reads come from files and links, not from a hot cache: every timed run
// starts with the bytes it touches evicted from every cache level, for the reads and for
// the memcpy anchor alike, so that neither size gains from the cache the other lacks.
// Evicting just those lines costs no memory; a sweep through a buffer larger than the
// last-level cache (which some machines report as hundreds of MiB) would cost gigabytes.
void evictFromCaches(const void* data, std::size_t size) {
    if (size == 0) {
        return;
    }
    const auto* first = static_cast<const char*>(data);
#if defined(__x86_64__) || defined(__i386__)
    // One address in each 64-byte step, and the last byte, meet every line of the range.
    for (std::size_t i = 0; i < size; i += 64) {
        _mm_clflush(first + i);
    }
    _mm_clflush(first + size - 1);
    _mm_mfence();
#else
    // Without a flush instruction: sweep four times the last-level cache.
    static std::vector<std::uint8_t> sweep = [] {
        const long reported = ::sysconf(_SC_LEVEL3_CACHE_SIZE);
        const std::size_t cache = reported > 0 ? static_cast<std::size_t>(reported) : std::size_t{64} << 20;
        return std::vector<std::uint8_t>(4 * cache);
    }();
    for (std::size_t i = 0; i < sweep.size(); i += 64) {
        sweep[i] = static_cast<std::uint8_t>(sweep[i] + 1);
    }
    benchmark::DoNotOptimize(first);
#endif
    benchmark::ClobberMemory();
}

void evictStream(const RecvStream& in) {
    evictFromCaches(in.getRawDataPtr(), static_cast<std::size_t>(in.getSize()));
}

void readIntegers(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    const StreamBytes bytes = makeBytes(count);
    // Making and dropping the stream (a copy of the bytes) is left out of the timing.
    auto in = std::make_unique<RecvStream>(bytes);
    evictStream(*in);
    for (auto _ : state) {
        std::int32_t sum = 0;
        for (std::int64_t i = 0; i < count; ++i) {
            std::int32_t value = 0;
            *in >> value;
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
        state.PauseTiming();
        in.reset();
        in = std::make_unique<RecvStream>(bytes);
        evictStream(*in);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * count * 4);
}

void copyBytes(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    const StreamBytes bytes = makeBytes(count);
    std::vector<std::int32_t> out(static_cast<std::size_t>(count));
    std::memcpy(out.data(), bytes.data(), bytes.size());  // the target's pages exist, as the stream's do
    const auto evictBoth = [&] {
        evictFromCaches(bytes.data(), bytes.size());
        evictFromCaches(out.data(), out.size() * sizeof(std::int32_t));
    };
    evictBoth();
    for (auto _ : state) {
        std::memcpy(out.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        state.PauseTiming();
        evictBoth();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * count * 4);
}

// A fixed number of runs: each one first evicts its bytes from the caches.
BENCHMARK(readIntegers)->Arg(1 << 20)->Arg(8 << 20)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(copyBytes)->Arg(1 << 20)->Arg(8 << 20)->Iterations(20)->Unit(benchmark::kMillisecond);


void printRatios(const orv::bench::RecordingReporter& reporter) {
    const double read1 = reporter.secondsOfFirstStartingWith("readIntegers/1048576/");
    const double read8 = reporter.secondsOfFirstStartingWith("readIntegers/8388608/");
    const double copy1 = reporter.secondsOfFirstStartingWith("copyBytes/1048576/");
    const double copy8 = reporter.secondsOfFirstStartingWith("copyBytes/8388608/");
    if (read1 > 0 && copy1 > 0 && copy8 > 0) {
        std::printf("memcpy 8M / memcpy 1M = %.2f (the hardware's own scaling)\n", copy8 / copy1);
        std::printf("read 8M / read 1M = %.2f (linear: at most 9)\n", read8 / read1);
        std::printf("read 1M / memcpy 1M = %.2f, read 8M / memcpy 8M = %.2f (at most 10)\n", read1 / copy1,
                    read8 / copy8);
    }
}

}  // namespace

int main(int argc, char** argv) { return orv::bench::runAndReport(argc, argv, printRatios); }
