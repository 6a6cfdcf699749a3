// Parameter keys, change notification and the creation of parameters, each measured
// against an anchor in the same run; the ratios are printed at the end.
//
//   keys:         100,000 three-level keys built, copied, compared, inserted into and
//                 found in a map, against the same ids packed into a uint64_t
//   notification: setValue with 0, 1, 8 and 64 listeners, against a plain assignment
//                 with a null check
//   creation:     create, clone and delete of parameters on 1 and 8 threads, against
//                 make_unique of a struct of the same size (heap and pooled parameters)

#include "Utils/Model/Base/PooledObject.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/TParam.h"
#include "Utils/Model/Base/VParamKey.h"
#include "benchmarks/BenchmarkReport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kKeyCount = 100000;

struct KeyIds {
    std::uint16_t top, middle, bottom;
};

// Ids spread like those of nested parameter objects: few tops, more middles, many bottoms.
const std::vector<KeyIds>& keyIds() {
    static const std::vector<KeyIds> ids = [] {
        std::vector<KeyIds> result;
        result.reserve(kKeyCount);
        std::uint32_t state = 12345;
        for (std::size_t i = 0; i < kKeyCount; ++i) {
            state = state * 1664525u + 1013904223u;
            result.push_back({static_cast<std::uint16_t>(state >> 28), static_cast<std::uint16_t>((state >> 16) & 0x3FF),
                              static_cast<std::uint16_t>(i & 0xFFFF)});
        }
        return result;
    }();
    return ids;
}

std::uint64_t pack(const KeyIds& ids) {
    return (std::uint64_t{ids.top} << 32) | (std::uint64_t{ids.middle} << 16) | ids.bottom;
}

std::vector<VParamKey> buildKeys() {
    std::vector<VParamKey> keys;
    keys.reserve(kKeyCount);
    for (const KeyIds& ids : keyIds()) {
        keys.emplace_back(ids.top, ids.middle, ids.bottom);
    }
    return keys;
}

std::vector<std::uint64_t> buildPacked() {
    std::vector<std::uint64_t> keys;
    keys.reserve(kKeyCount);
    for (const KeyIds& ids : keyIds()) {
        keys.emplace_back(pack(ids));
    }
    return keys;
}

void Keys_Build(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<VParamKey> keys = buildKeys();
        benchmark::DoNotOptimize(keys.data());
    }
}
void Keys_Build_Anchor(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::uint64_t> keys = buildPacked();
        benchmark::DoNotOptimize(keys.data());
    }
}

void Keys_Copy(benchmark::State& state) {
    const std::vector<VParamKey> keys = buildKeys();
    for (auto _ : state) {
        std::vector<VParamKey> copy(keys);
        benchmark::DoNotOptimize(copy.data());
    }
}
void Keys_Copy_Anchor(benchmark::State& state) {
    const std::vector<std::uint64_t> keys = buildPacked();
    for (auto _ : state) {
        std::vector<std::uint64_t> copy(keys);
        benchmark::DoNotOptimize(copy.data());
    }
}

template <class Key>
std::size_t compareNeighbours(const std::vector<Key>& keys) {
    std::size_t count = 0;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        count += (keys[i - 1] < keys[i]) ? 1 : 0;
        count += (keys[i - 1] == keys[i]) ? 2 : 0;
    }
    return count;
}

void Keys_Compare(benchmark::State& state) {
    const std::vector<VParamKey> keys = buildKeys();
    for (auto _ : state) {
        benchmark::DoNotOptimize(compareNeighbours(keys));
    }
}
void Keys_Compare_Anchor(benchmark::State& state) {
    const std::vector<std::uint64_t> keys = buildPacked();
    for (auto _ : state) {
        benchmark::DoNotOptimize(compareNeighbours(keys));
    }
}

void Keys_MapInsertFind(benchmark::State& state) {
    const std::vector<VParamKey> keys = buildKeys();
    for (auto _ : state) {
        std::map<VParamKey, int> map;
        for (const VParamKey& key : keys) {
            map.emplace(key, 1);
        }
        std::size_t found = 0;
        for (const VParamKey& key : keys) {
            found += map.count(key);
        }
        benchmark::DoNotOptimize(found);
    }
}
void Keys_MapInsertFind_Anchor(benchmark::State& state) {
    const std::vector<std::uint64_t> keys = buildPacked();
    for (auto _ : state) {
        std::map<std::uint64_t, int> map;
        for (const std::uint64_t key : keys) {
            map.emplace(key, 1);
        }
        std::size_t found = 0;
        for (const std::uint64_t key : keys) {
            found += map.count(key);
        }
        benchmark::DoNotOptimize(found);
    }
}

// --- notification --------------------------------------------------------------------

class PlainInfo : public VParamInfo {
public:
    PlainInfo() : VParamInfo("PlainInfo", 1, 0, 0, nullptr, false, false) {}
    std::unique_ptr<VParamInfo> clone() const override { return std::make_unique<PlainInfo>(*this); }

protected:
    std::unique_ptr<VParam> createInitialParam() const override;
};

// A value parameter without validation: what notification costs on top of storing.
class PlainParam : public TEParam<int> {
public:
    explicit PlainParam(const PlainInfo& info) : TEParam<int>(info, 0) {}
    PlainParam(const PlainParam&) = default;
    std::unique_ptr<VParam> clone() const override { return std::make_unique<PlainParam>(*this); }
    InternationalString toString() const override { return {}; }
    bool fromString(const char16_t*) override { return false; }
    int getMaxFieldLength() const override { return 0; }
};

std::unique_ptr<VParam> PlainInfo::createInitialParam() const { return std::make_unique<PlainParam>(*this); }

class CountingListener : public VParamListener {
public:
    void paramChanged(VParam&) override { ++m_calls; }
    std::int64_t m_calls = 0;
};

// The anchor: what a hand-written observable int costs with nobody listening.
struct PlainValue {
    int value = 0;
    std::vector<CountingListener*>* listeners = nullptr;
};

[[gnu::noinline]] bool setPlain(PlainValue& plain, int value) {
    if (plain.value == value) {
        return false;
    }
    plain.value = value;
    if (plain.listeners != nullptr) {
        for (CountingListener* listener : *plain.listeners) {
            ++listener->m_calls;
        }
    }
    return true;
}

void Notify_SetValue(benchmark::State& state) {
    const PlainInfo info;
    PlainParam param(info);
    std::vector<CountingListener> listeners(static_cast<std::size_t>(state.range(0)));
    for (CountingListener& listener : listeners) {
        param.addVParamListener(listener);
    }
    TParam<int>& typed = param;  // called as every caller calls it: virtually
    int value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(typed.setValue(++value, true));
    }
    for (CountingListener& listener : listeners) {
        param.removeVParamListener(listener);
    }
}
void Notify_SetValue_Anchor(benchmark::State& state) {
    PlainValue plain;
    int value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(setPlain(plain, ++value));
    }
}

void Notify_IntegerParamSetValue(benchmark::State& state) {
    const IntegerParamInfo info(1, 0, 0, 0, nullptr, false, false, -2147483647 - 1, 2147483647);
    IntegerParam param(info, 0);
    int value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(param.setValue(++value, true));
    }
}

// --- creation ------------------------------------------------------------------------

// The same parameter drawn from the pooled small-object allocator.
class PooledIntegerParam : public IntegerParam, public PooledObject {
public:
    using IntegerParam::IntegerParam;
    PooledIntegerParam(const PooledIntegerParam& other) : IntegerParam(other), PooledObject() {}
    std::unique_ptr<VParam> clone() const override { return std::make_unique<PooledIntegerParam>(*this); }
};

const IntegerParamInfo& creationInfo() {
    static const IntegerParamInfo info(1, 0, 0, 0, nullptr, false, false, 0, 100);
    return info;
}

void Create_HeapParam(benchmark::State& state) {
    const IntegerParamInfo& info = creationInfo();
    for (auto _ : state) {
        std::unique_ptr<VParam> created = info.createParam();
        std::unique_ptr<VParam> cloned = created->clone();
        benchmark::DoNotOptimize(cloned.get());
    }
}

void Create_PooledParam(benchmark::State& state) {
    const IntegerParamInfo& info = creationInfo();
    for (auto _ : state) {
        std::unique_ptr<VParam> created = std::make_unique<PooledIntegerParam>(info, 0);
        std::unique_ptr<VParam> cloned = created->clone();
        benchmark::DoNotOptimize(cloned.get());
    }
}

struct SameSize {
    unsigned char bytes[sizeof(IntegerParam)];
};

void Create_HeapParam_Anchor(benchmark::State& state) {
    for (auto _ : state) {
        auto created = std::make_unique<SameSize>();
        auto cloned = std::make_unique<SameSize>(*created);
        benchmark::DoNotOptimize(cloned.get());
    }
}

// Ratios: every benchmark named X_Anchor is the anchor of X (and of X with "Heap" read as
// "Pooled"); arguments and thread counts are matched by the name's suffix.
std::string anchorOf(std::string name) {
    const std::size_t pooled = name.find("PooledParam");
    if (pooled != std::string::npos) {
        name.replace(pooled, 6, "Heap");
    }
    if (name.rfind("Notify_IntegerParamSetValue", 0) == 0) {
        return "Notify_SetValue_Anchor";
    }
    const std::size_t slash = name.find('/');
    if (name.rfind("Notify_SetValue/", 0) == 0) {
        return "Notify_SetValue_Anchor";
    }
    if (slash == std::string::npos) {
        return name + "_Anchor";
    }
    return name.substr(0, slash) + "_Anchor" + name.substr(slash);
}

void printRatios(const orv::bench::RecordingReporter& reporter) {
    std::printf("\nRatios to anchors (lower is better):\n");
    for (const auto& [name, seconds] : reporter.secondsByName()) {
        if (name.find("_Anchor") != std::string::npos) {
            continue;
        }
        const std::string anchor = anchorOf(name);
        const double anchorSeconds = reporter.seconds(anchor);
        if (anchorSeconds > 0) {
            std::printf("  %-45s %6.2f x  (%s)\n", name.c_str(), seconds / anchorSeconds, anchor.c_str());
        }
    }
}

}  // namespace

BENCHMARK(Keys_Build);
BENCHMARK(Keys_Build_Anchor);
BENCHMARK(Keys_Copy);
BENCHMARK(Keys_Copy_Anchor);
BENCHMARK(Keys_Compare);
BENCHMARK(Keys_Compare_Anchor);
BENCHMARK(Keys_MapInsertFind);
BENCHMARK(Keys_MapInsertFind_Anchor);
BENCHMARK(Notify_SetValue)->Arg(0)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(Notify_SetValue_Anchor);
BENCHMARK(Notify_IntegerParamSetValue);
BENCHMARK(Create_HeapParam)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(Create_PooledParam)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(Create_HeapParam_Anchor)->Threads(1)->Threads(8)->UseRealTime();

int main(int argc, char** argv) { return orv::bench::runAndReport(argc, argv, printRatios); }
