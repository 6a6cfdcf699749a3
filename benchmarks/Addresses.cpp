// Element addresses are sorted and streamed in bulk (element trees, event records), so
// they must stay close to the cost of a plain integer key. Measures std::sort of 1 M
// `AddressType` values and their stream encode/decode, each against the same work on the
// same addresses packed into a uint64_t (network, group, node, sub-node, device), and
// prints the ratios.

#include "Utils/Model/VParam/Objects/AddressType.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"
#include "benchmarks/BenchmarkReport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr std::size_t kCount = 1'000'000;

struct Sample {
    std::vector<AddressType> addresses;
    std::vector<std::uint64_t> packed;
};

// Device addresses spread over a realistic site: few networks and groups, many devices,
// a tenth of them with a sub-device.
const Sample& sample() {
    static const Sample s = [] {
        Sample out;
        std::mt19937 random(20261217);
        out.addresses.reserve(kCount);
        out.packed.reserve(kCount);
        for (std::size_t i = 0; i < kCount; ++i) {
            AddressType address;
            const auto network = static_cast<std::uint16_t>(random() % 8);
            const auto group = static_cast<std::uint16_t>(random() % 16);
            const auto node = static_cast<std::uint16_t>(random() % 128);
            const auto subNode = static_cast<std::uint16_t>(random() % 4);
            const auto device = static_cast<std::uint32_t>(random() % 100000);
            address.setNetworkAddress(network);
            address.setGroupAddress(group);
            address.setNodeAddress(node);
            address.setSubNodeAddress(subNode);
            address.setDeviceAddress(device);
            if (i % 10 == 0) {
                address.setSubDeviceAddress(static_cast<std::uint16_t>(random() % 16));
            }
            out.addresses.push_back(address);
            out.packed.push_back((std::uint64_t{network} << 56) | (std::uint64_t{group} << 48) |
                                 (std::uint64_t{node} << 40) | (std::uint64_t{subNode} << 32) | device);
        }
        return out;
    }();
    return s;
}

// The copy each run sorts is made with the clock paused, so a run's time is the sort's alone.
template <class T>
void sortCopies(benchmark::State& state, const std::vector<T>& values) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<T> copy = values;
        state.ResumeTiming();
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}

void BM_SortAddresses(benchmark::State& state) { sortCopies(state, sample().addresses); }
void BM_SortPacked(benchmark::State& state) { sortCopies(state, sample().packed); }

template <class T>
void streamRoundTrip(benchmark::State& state, const std::vector<T>& values) {
    std::vector<T> decoded(values.size());
    for (auto _ : state) {
        SendStream out;
        for (const T& value : values) {
            out << value;
        }
        RecvStream in(out, -1);
        for (T& value : decoded) {
            in >> value;
        }
        benchmark::DoNotOptimize(decoded.data());
    }
    if (!(decoded == values)) {
        state.SkipWithError("the stream did not give back what was written");
    }
}

void BM_StreamAddresses(benchmark::State& state) { streamRoundTrip(state, sample().addresses); }
void BM_StreamPacked(benchmark::State& state) { streamRoundTrip(state, sample().packed); }

void printRatios(const orv::bench::RecordingReporter& reporter) {
    const double sortRatio = orv::bench::ratio(reporter.seconds("BM_SortAddresses"), reporter.seconds("BM_SortPacked"));
    const double streamRatio =
        orv::bench::ratio(reporter.seconds("BM_StreamAddresses"), reporter.seconds("BM_StreamPacked"));
    if (sortRatio > 0 && streamRatio > 0) {
        std::printf("sort of 1 M addresses / packed uint64_t keys: %.2fx\n", sortRatio);
        std::printf("stream encode+decode of 1 M addresses / packed keys: %.2fx\n", streamRatio);
    }
}

}  // namespace

BENCHMARK(BM_SortAddresses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortPacked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamAddresses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamPacked)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return orv::bench::runAndReport(argc, argv, printRatios); }
