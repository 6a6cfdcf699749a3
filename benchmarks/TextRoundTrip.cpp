// Text round trips of the value formatters, each measured against an anchor in the same
// run: std::to_chars / std::from_chars on narrow buffers doing the same job. The ratios
// are printed at the end.
//
//   integers:  4,096 values of mixed sizes, IntegerFormatter toString + fromString
//   doubles:   4,096 values with 3 decimals, DoubleFormatter toString + fromString
//   durations: 4,096 durations with hours, minutes and seconds, durationStringFromSeconds
//              + DurationParam::fromString (the tolerant typed-text reader)
//   versions:  4,096 versions, stringFromVersionType + versionTypeFromString

#include "Utils/Model/VParam/Formatters/DoubleFormatter.h"
#include "Utils/Model/VParam/Formatters/IntegerFormatter.h"
#include "Utils/Model/VParam/Time/DurationParam.h"
#include "Utils/Model/Base/VersionType.h"
#include "Utils/Model/VParam/Time/VersionText.h"
#include "benchmarks/BenchmarkReport.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kCount = 4096;

std::uint32_t nextRandom(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state;
}

const std::vector<std::int32_t>& integers() {
    static const std::vector<std::int32_t> values = [] {
        std::vector<std::int32_t> result;
        std::uint32_t state = 1;
        for (std::size_t i = 0; i < kCount; ++i) {
            const std::uint32_t random = nextRandom(state);
            // Mixed sizes: small counts, port numbers, large signed values.
            const std::int32_t value = static_cast<std::int32_t>(random >> (random % 29));
            result.push_back((random & 1) != 0 ? -value : value);
        }
        return result;
    }();
    return values;
}

const std::vector<double>& doubles() {
    static const std::vector<double> values = [] {
        std::vector<double> result;
        std::uint32_t state = 2;
        for (std::size_t i = 0; i < kCount; ++i) {
            result.push_back((static_cast<double>(nextRandom(state)) - 2147483648.0) / 4096.0);
        }
        return result;
    }();
    return values;
}

const std::vector<std::int32_t>& durations() {
    static const std::vector<std::int32_t> values = [] {
        std::vector<std::int32_t> result;
        std::uint32_t state = 3;
        for (std::size_t i = 0; i < kCount; ++i) {
            result.push_back(static_cast<std::int32_t>(nextRandom(state) % (86400 - 1)));
        }
        return result;
    }();
    return values;
}

const std::vector<VersionType>& versions() {
    static const std::vector<VersionType> values = [] {
        std::vector<VersionType> result;
        std::uint32_t state = 4;
        for (std::size_t i = 0; i < kCount; ++i) {
            result.push_back(VersionType(nextRandom(state) | 0x01000000u));
        }
        return result;
    }();
    return values;
}

// Writes a number and, when there is room, a separator after it; returns the end.
char* appendField(char* at, char* end, unsigned int value, char separator) {
    at = std::to_chars(at, end, value).ptr;
    if (separator != '\0' && at != end) {
        *at++ = separator;
    }
    return at;
}

void Integers(benchmark::State& state) {
    const IntegerFormatter& formatter = IntegerFormatter::DefaultFormatter;
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const std::int32_t value : integers()) {
            sum += formatter.fromString(formatter.toString(value).c_str());
        }
        benchmark::DoNotOptimize(sum);
    }
}
void Integers_Anchor(benchmark::State& state) {
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const std::int32_t value : integers()) {
            char text[16];
            const auto written = std::to_chars(text, text + sizeof text, value);
            std::int32_t read = 0;
            std::from_chars(text, written.ptr, read);
            sum += read;
        }
        benchmark::DoNotOptimize(sum);
    }
}

void Doubles(benchmark::State& state) {
    const DoubleFormatter formatter(3);
    for (auto _ : state) {
        double sum = 0;
        for (const double value : doubles()) {
            sum += formatter.fromString(formatter.toString(value).c_str());
        }
        benchmark::DoNotOptimize(sum);
    }
}
void Doubles_Anchor(benchmark::State& state) {
    for (auto _ : state) {
        double sum = 0;
        for (const double value : doubles()) {
            char text[64];
            const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
            double read = 0;
            std::from_chars(text, written.ptr, read);
            sum += read;
        }
        benchmark::DoNotOptimize(sum);
    }
}

void Durations(benchmark::State& state) {
    DurationParam param(DurationParam::getUnassociatedDurationParamInfo(), 0);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const std::int32_t value : durations()) {
            param.fromString(DurationParam::durationStringFromSeconds(value, 7).c_str());
            sum += param.getValue();
        }
        benchmark::DoNotOptimize(sum);
    }
}
void Durations_Anchor(benchmark::State& state) {
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const std::int32_t value : durations()) {
            char text[32];
            const auto seconds = static_cast<unsigned int>(value);
            char* end = appendField(text, text + sizeof text, seconds / 3600, ':');
            end = appendField(end, text + sizeof text, seconds / 60 % 60, ':');
            end = appendField(end, text + sizeof text, seconds % 60, '\0');
            int fields[3] = {0, 0, 0};
            const char* at = text;
            for (int& field : fields) {
                at = std::from_chars(at, end, field).ptr + 1;
            }
            sum += fields[0] * 3600 + fields[1] * 60 + fields[2];
        }
        benchmark::DoNotOptimize(sum);
    }
}

void Versions(benchmark::State& state) {
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (const VersionType& value : versions()) {
            sum += versionTypeFromString(stringFromVersionType(value).c_str()).getRawValue();
        }
        benchmark::DoNotOptimize(sum);
    }
}
void Versions_Anchor(benchmark::State& state) {
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (const VersionType& value : versions()) {
            char text[32];
            char* end = appendField(text, text + sizeof text, value.getMajorVersion(), '.');
            end = appendField(end, text + sizeof text, value.getMinorVersion(), '.');
            end = appendField(end, text + sizeof text, value.getPatch(), '\0');
            unsigned int fields[3] = {0, 0, 0};
            const char* at = text;
            for (unsigned int& field : fields) {
                at = std::from_chars(at, end, field).ptr + 1;
            }
            sum += VersionType(fields[0], fields[1], fields[2]).getRawValue();
        }
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(Integers);
BENCHMARK(Integers_Anchor);
BENCHMARK(Doubles);
BENCHMARK(Doubles_Anchor);
BENCHMARK(Durations);
BENCHMARK(Durations_Anchor);
BENCHMARK(Versions);
BENCHMARK(Versions_Anchor);

// Prints every benchmark X against X_Anchor at the end of the run.
void printRatios(const orv::bench::RecordingReporter& reporter) {
    std::printf("\nRatios to std::to_chars/from_chars anchors (lower is better):\n");
    for (const auto& [name, seconds] : reporter.secondsByName()) {
        const double anchorSeconds = reporter.seconds(name + "_Anchor");
        if (anchorSeconds > 0) {
            std::printf("  %-12s %7.2f x  (%.1f ns per value)\n", name.c_str(), seconds / anchorSeconds,
                        seconds * 1e9 / static_cast<double>(kCount));
        }
    }
}

}  // namespace

int main(int argc, char** argv) { return orv::bench::runAndReport(argc, argv, printRatios); }
