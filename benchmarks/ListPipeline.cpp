// A filter stage over a 50,000-row source: the cost of one value change (some crossing the
// filter), one append and one removal, each told to the filter on its own, and of 1,000 of
// each told as one batch, against rebuilding the filtered, sorted index from scratch with
// std::stable_sort. The sorting stage joins this pipeline when it lands.

#include "Utils/Model/Lists/FilterModel.h"
#include "Utils/Model/Lists/FilterPred.h"
#include "Utils/Model/Lists/ListModel.h"
#include "benchmarks/BenchmarkReport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <random>
#include <vector>

namespace {

constexpr int Rows = 50'000;
constexpr int Batch = 1'000;
constexpr int ValueRange = 1'000'000;
constexpr int Threshold = ValueRange / 2; // about half the rows are shown

struct Row {
    int value;
};

class BelowThreshold : public FilterPred {
public:
    bool accept(const void* pElement) const override { return static_cast<const Row*>(pElement)->value < Threshold; }
};

// The rows a concrete model would own, reporting its own changes.
class RowSource : public ListModel {
public:
    explicit RowSource(std::mt19937& random) : m_random(random) {
        for (int i = 0; i < Rows; ++i) {
            rows.push_back(makeRow());
        }
    }
    void* getElementAt(int index) const override { return rows[static_cast<std::size_t>(index)]; }
    int getSize() const override { return static_cast<int>(rows.size()); }

    Row* makeRow() { return &m_pool.emplace_back(Row{randomValue()}); }
    int randomValue() { return static_cast<int>(m_random() % ValueRange); }
    int randomPosition() { return static_cast<int>(m_random() % rows.size()); }

    void changeOne() {
        Row* const pRow = rows[static_cast<std::size_t>(randomPosition())];
        pRow->value = randomValue();
        notifyItemChanged(pRow);
    }
    void changeBatch() {
        std::vector<int> positions;
        for (int i = 0; i < Batch; ++i) {
            positions.push_back(randomPosition());
        }
        std::sort(positions.begin(), positions.end());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
        std::vector<void*> changed;
        for (const int position : positions) {
            Row* const pRow = rows[static_cast<std::size_t>(position)];
            pRow->value = randomValue();
            changed.push_back(pRow);
        }
        notifyItemsChanged(changed);
    }
    void appendOne() {
        rows.push_back(makeRow());
        notifyItemInserted(getSize() - 1);
    }
    void appendBatch() {
        const int first = getSize();
        for (int i = 0; i < Batch; ++i) {
            rows.push_back(makeRow());
        }
        notifyItemsInserted(generateRamp(first, Batch));
    }
    void removeOne() {
        const int position = randomPosition();
        void* const pRow = rows[static_cast<std::size_t>(position)];
        rows.erase(rows.begin() + position);
        notifyItemRemoved(position, pRow);
    }
    void removeBatch() {
        std::vector<int> positions;
        for (int i = 0; i < Batch; ++i) {
            positions.push_back(randomPosition());
        }
        std::sort(positions.begin(), positions.end());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
        std::vector<void*> removed;
        for (const int position : positions) {
            removed.push_back(rows[static_cast<std::size_t>(position)]);
        }
        std::vector<Row*> kept;
        kept.reserve(rows.size());
        std::size_t next = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (next < positions.size() && static_cast<std::size_t>(positions[next]) == i) {
                ++next;
            } else {
                kept.push_back(rows[i]);
            }
        }
        rows.swap(kept);
        notifyItemsRemoved(positions, removed);
    }

    std::vector<Row*> rows;

private:
    std::mt19937& m_random;
    std::deque<Row> m_pool;
};

struct Pipeline {
    Pipeline() : source(random), filter(pred) { filter.setListModel(source); }
    ~Pipeline() { filter.clearListModel(); }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    std::mt19937 random{7};
    BelowThreshold pred;
    RowSource source;
    FilterModel filter;
};

void Rebuild(benchmark::State& state) {
    Pipeline pipeline;
    for (auto _ : state) {
        std::vector<const Row*> shown;
        for (const Row* pRow : pipeline.source.rows) {
            if (pipeline.pred.accept(pRow)) {
                shown.push_back(pRow);
            }
        }
        std::stable_sort(shown.begin(), shown.end(), [](const Row* a, const Row* b) { return a->value < b->value; });
        benchmark::DoNotOptimize(shown.data());
    }
}
BENCHMARK(Rebuild);

void ChangeOne(benchmark::State& state) {
    Pipeline pipeline;
    for (auto _ : state) {
        pipeline.source.changeOne();
    }
}
BENCHMARK(ChangeOne);

// An append and a removal per iteration keep the row count steady.
void AppendAndRemoveOne(benchmark::State& state) {
    Pipeline pipeline;
    for (auto _ : state) {
        pipeline.source.appendOne();
        pipeline.source.removeOne();
    }
}
BENCHMARK(AppendAndRemoveOne);

void ChangeBatch(benchmark::State& state) {
    Pipeline pipeline;
    for (auto _ : state) {
        pipeline.source.changeBatch();
    }
}
BENCHMARK(ChangeBatch);

void AppendAndRemoveBatch(benchmark::State& state) {
    Pipeline pipeline;
    for (auto _ : state) {
        pipeline.source.appendBatch();
        pipeline.source.removeBatch();
    }
}
BENCHMARK(AppendAndRemoveBatch);

void printRatios(const orv::bench::RecordingReporter& reporter) {
    const double rebuild = reporter.seconds("Rebuild");
    std::printf("\nFilter over %d rows; anchor: filtered, stable-sorted rebuild %.1f us\n", Rows, rebuild * 1e6);
    std::printf("  one change:                rebuild / cost %8.1f (goal >= 100)\n",
                orv::bench::ratio(rebuild, reporter.seconds("ChangeOne")));
    std::printf("  one append + one removal:  rebuild / cost %8.1f\n",
                orv::bench::ratio(rebuild, reporter.seconds("AppendAndRemoveOne")));
    std::printf("  %d changes as one batch: cost / rebuild %8.2f (goal <= 1)\n", Batch,
                orv::bench::ratio(reporter.seconds("ChangeBatch"), rebuild));
    std::printf("  %d appends + %d removals as two batches: cost / rebuild %8.2f (goal <= 1 each)\n", Batch, Batch,
                orv::bench::ratio(reporter.seconds("AppendAndRemoveBatch"), rebuild));
}

} // namespace

int main(int argc, char** argv) { return orv::bench::runAndReport(argc, argv, printRatios); }
