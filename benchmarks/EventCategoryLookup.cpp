// Event type and category lookups as incoming events need them: 1 M event ids as devices
// send them (the standard types and, one in three, an id no type has), each looked up in
// the event type list, and for a known type the priority of its detailed category and of
// its main category. Anchor: the same lookups in std::unordered_map tables holding the
// same descriptors and priorities, so the ratio is what the catalogue's own tables cost.
#include "BenchmarkReport.h"

#include "Core/Model/Devices/DeviceInfo/EventCategoryList.h"
#include "Core/Model/Devices/DeviceInfo/EventTypeList.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kIncomingEvents = 1'000'000;
// Ids 0 to 29: 18 standard types and 12 ids (13, 14, 20 to 29) that name none.
constexpr int kIdSpan = 30;

const std::vector<int>& incomingIds() {
    static const std::vector<int> ids = [] {
        std::mt19937 random(14);
        std::uniform_int_distribution<int> pick(0, kIdSpan - 1);
        std::vector<int> result(kIncomingEvents);
        for (int& id : result) {
            id = pick(random);
        }
        return result;
    }();
    return ids;
}

void CatalogueLookup(benchmark::State& state) {
    const EventTypeList& types = EventTypeList::getReference();
    const EventCategoryList& categories = EventCategoryList::getReference();
    const std::vector<int>& ids = incomingIds();
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const int id : ids) {
            const EventDesc* event = types.find(id);
            if (event == nullptr) {
                continue;
            }
            sum += categories.getPriority(event->getDetailedCategory()) + categories.getPriority(event->getCategory());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kIncomingEvents);
}

void UnorderedMap_Anchor(benchmark::State& state) {
    std::unordered_map<int, const EventDesc*> types;
    for (const EventDesc* event : EventTypeList::getReference().getAllEvents()) {
        types.emplace(event->getId(), event);
    }
    std::unordered_map<int, int> priorities;
    for (int category = 0; category < EventCategory::EventCategoryCount; ++category) {
        priorities.emplace(category, EventCategoryList::getReference().getPriority(category));
    }
    const std::vector<int>& ids = incomingIds();
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const int id : ids) {
            const auto event = types.find(id);
            if (event == types.end()) {
                continue;
            }
            const auto detailed = priorities.find(event->second->getDetailedCategory());
            const auto main = priorities.find(event->second->getCategory());
            sum += (detailed != priorities.end() ? detailed->second : 0) + (main != priorities.end() ? main->second : 0);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kIncomingEvents);
}

void printRatios(const orv::bench::RecordingReporter& reporter) {
    const double anchor = reporter.seconds("UnorderedMap_Anchor");
    const double catalogue = reporter.seconds("CatalogueLookup");
    std::printf("\n%d incoming event ids: catalogue lookups %.2f ms (ratio %.2f to unordered_map lookups of %.2f ms)\n",
                kIncomingEvents, catalogue * 1e3, orv::bench::ratio(catalogue, anchor), anchor * 1e3);
}

}  // namespace

BENCHMARK(CatalogueLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(UnorderedMap_Anchor)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return orv::bench::runAndReport(argc, argv, printRatios); }
