// CRC-16 (CCITT, table-driven, one byte per step) over 16 MiB of pseudo-random bytes in
// MB/s, against zlib's crc32 over the same bytes in the same run; the ratio of the two
// throughputs is printed at the end (CRC-16 / crc32; higher is better).

#include "Utils/Model/Checksums/CRC16Calculator.h"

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

class ThroughputReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto found = run.counters.find("bytes_per_second");
            if (run.run_type == Run::RT_Iteration && found != run.counters.end()) {
                m_megabytesPerSecond[run.benchmark_name()] = found->second.value / 1e6;
            }
        }
    }

    void printRatio() const {
        const auto crc16 = m_megabytesPerSecond.find("Crc16");
        const auto crc32 = m_megabytesPerSecond.find("Crc32Zlib_Anchor");
        if (crc16 == m_megabytesPerSecond.end() || crc32 == m_megabytesPerSecond.end() || crc32->second <= 0) {
            return;
        }
        std::printf("\nCRC-16: %.1f MB/s, zlib crc32: %.1f MB/s, ratio CRC-16 / crc32: %.3f\n", crc16->second,
                    crc32->second, crc16->second / crc32->second);
    }

private:
    std::map<std::string, double> m_megabytesPerSecond;
};

}  // namespace

BENCHMARK(Crc16)->Unit(benchmark::kMillisecond);
BENCHMARK(Crc32Zlib_Anchor)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ThroughputReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio();
    benchmark::Shutdown();
    return 0;
}
