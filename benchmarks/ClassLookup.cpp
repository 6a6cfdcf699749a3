// Class lookup by type and version: a catalogue of 500 classes with 5 firmware versions
// each, built by the device information manager as a family would hand it in, and 1 M
// lookups of (type id, version) spread over every class and version, as a loader meets
// the devices of a stored configuration. Anchor: an unordered_map from the same keys to
// the same classes, so the ratio is what the catalogue's own structure costs. The argument
// is how many firmware versions each class meets: 1 (only the version it declares: 2,500
// keys, a map that stays in cache) or 100 (any firmware inside its range: 250,000 keys).
#include "BenchmarkReport.h"

#include "Core/Model/Devices/DeviceInfo/DeviceInfoManager.h"
#include "Core/Model/Devices/DeviceInfo/tests/CatalogueTestClasses.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kTypes = 500;
constexpr int kVersionsPerType = 5;
constexpr int kLookups = 1'000'000;
constexpr int kFirstTypeId = 100;

// Version v of every class covers the firmware v.0.0 to v.99.0.
VersionType firstOf(int v) {
    return version(static_cast<unsigned>(v), 0);
}
VersionType lastOf(int v) {
    return version(static_cast<unsigned>(v), 99);
}

struct Key {
    int typeId;
    VersionType version;
};

std::uint64_t packed(const Key& key) {
    return (static_cast<std::uint64_t>(key.typeId) << 32) | key.version.getRawValue();
}

DeviceInfoManager& catalogue() {
    static DeviceInfoManager* const manager = [] {
        auto* built = new DeviceInfoManager;  // lives for the whole run
        DeviceInfoManager::ClassInfoManagerList providers;
        providers.push_back(std::make_unique<CatalogueTestFamily>(
            u"Family", kFirstTypeId, kFirstTypeId + kTypes - 1, [](ClassInfoManager::ClassInfoList& infos) {
                for (int type = 0; type < kTypes; ++type) {
                    for (int v = 1; v <= kVersionsPerType; ++v) {
                        auto info = std::make_unique<CatalogueTestClass>(
                            static_cast<std::uint16_t>(kFirstTypeId + type), u"Class", firstOf(v), lastOf(v));
                        info->root();
                        infos.push_back(std::move(info));
                    }
                }
            }));
        built->buildCatalogue(std::move(providers));
        return built;
    }();
    return *manager;
}

// Every class and version in a random order, with firmware from the first `spread` minor
// versions of the version's range.
std::vector<Key> lookupKeys(int spread) {
    std::vector<Key> keys;
    keys.reserve(kLookups);
    std::mt19937 random(14);
    std::uniform_int_distribution<int> type(0, kTypes - 1);
    std::uniform_int_distribution<int> major(1, kVersionsPerType);
    std::uniform_int_distribution<int> minor(0, spread - 1);
    for (int i = 0; i < kLookups; ++i) {
        keys.push_back(Key{kFirstTypeId + type(random), version(static_cast<unsigned>(major(random)),
                                                                static_cast<unsigned>(minor(random)))});
    }
    return keys;
}

void GetDeviceInfo(benchmark::State& state) {
    DeviceInfoManager& manager = catalogue();
    const std::vector<Key> keys = lookupKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::uintptr_t sum = 0;
        for (const Key& key : keys) {
            sum += reinterpret_cast<std::uintptr_t>(manager.getDeviceInfo(key.typeId, &key.version));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

void UnorderedMap_Anchor(benchmark::State& state) {
    DeviceInfoManager& manager = catalogue();
    const std::vector<Key> keys = lookupKeys(static_cast<int>(state.range(0)));
    std::unordered_map<std::uint64_t, const ElementClassInfo*> byKey;
    for (const Key& key : keys) {
        byKey.emplace(packed(key), manager.getDeviceInfo(key.typeId, &key.version));
    }
    for (auto _ : state) {
        std::uintptr_t sum = 0;
        for (const Key& key : keys) {
            const auto found = byKey.find(packed(key));
            sum += reinterpret_cast<std::uintptr_t>(found == byKey.end() ? nullptr : found->second);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

// Ratios by wall time and by processor time: on a shared, busy machine the wall time of the
// short anchor suffers most, so both are shown (items_per_second counts processor time).
void printRatios(const orv::bench::RecordingReporter& reporter) {
    for (const char* spread : {"1", "100"}) {
        const std::string anchorName = std::string("UnorderedMap_Anchor/") + spread;
        const std::string lookupName = std::string("GetDeviceInfo/") + spread;
        const double anchor = reporter.seconds(anchorName);
        const double lookup = reporter.seconds(lookupName);
        const double anchorRate = reporter.counter(anchorName, "items_per_second");
        const double lookupRate = reporter.counter(lookupName, "items_per_second");
        std::printf(
            "\n%d lookups over %d classes x %d versions, %s firmware per version: getDeviceInfo %.1f ms, "
            "unordered_map %.1f ms; ratio %.2f by wall time, %.2f by processor time (goal: within 3)\n",
            kLookups, kTypes, kVersionsPerType, spread, lookup * 1e3, anchor * 1e3,
            orv::bench::ratio(lookup, anchor), orv::bench::ratio(anchorRate, lookupRate));
    }
}

}  // namespace

BENCHMARK(GetDeviceInfo)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(UnorderedMap_Anchor)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return orv::bench::runAndReport(argc, argv, printRatios);
}
