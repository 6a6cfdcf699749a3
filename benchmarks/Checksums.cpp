// CRC-16 (CCITT, table-driven, one byte per step) over 16 MiB of pseudo-random bytes in
// MB/s, against zlib's crc32 over the same bytes in the same run; the ratio of the two
// throughputs is printed at the end (CRC-16 / crc32; higher is better).

#include "Utils/Model/Checksums/CRC16Calculator.h"
#include "benchmarks/BenchmarkReport.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBytes = 16U * 1024U * 1024U;

const std::vector<unsigned char>& data() {
    static const std::vector<unsigned char> bytes = [] {
        std::vector<unsigned char> result(kBytes);
        std::uint32_t state = 2463534242U;
        for (auto& b : result) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            b = static_cast<unsigned char>(state);
        }
        return result;
    }();
    return bytes;
}

void Crc16(benchmark::State& state) {
    const auto& bytes = data();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            CRC16Calculator::calculate(static_cast<std::int32_t>(bytes.size()), bytes.data(), 0xFFFF));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}

void Crc32Zlib_Anchor(benchmark::State& state) {
    const auto& bytes = data();
    for (auto _ : state) {
        benchmark::DoNotOptimize(crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}

void printRatio(const orv::bench::RecordingReporter& reporter) {
    const double crc16 = reporter.counter("Crc16", "bytes_per_second") / 1e6;
    const double crc32 = reporter.counter("Crc32Zlib_Anchor", "bytes_per_second") / 1e6;
    if (crc16 > 0 && crc32 > 0) {
        std::printf("\nCRC-16: %.1f MB/s, zlib crc32: %.1f MB/s, ratio CRC-16 / crc32: %.3f\n", crc16, crc32,
                    crc16 / crc32);
    }
}

}  // namespace

BENCHMARK(Crc16)->Unit(benchmark::kMillisecond);
BENCHMARK(Crc32Zlib_Anchor)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return orv::bench::runAndReport(argc, argv, printRatio); }
