// A filter stage, and a filter with a sorter behind it, over a 50,000-row source: the cost
// of one value change (some crossing the filter), one append and one removal, each told to
// the pipeline on its own, and of 1,000 of each told as one batch, against rebuilding the
// filtered, sorted index from scratch with std::stable_sort. A single change is told once
// with the row's position, as a source that knows it reports it, and once without, which
// costs the stages a search of the source.

#include "Utils/Model/Lists/FilterModel.h"
#include "Utils/Model/Lists/FilterPred.h"
#include "Utils/Model/Lists/ListModel.h"
#include "Utils/Model/Lists/TableSorter.h"
#include "Utils/Model/Lists/VComparator.h"
#include "benchmarks/BenchmarkReport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <random>
#include <string>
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

class ByValue : public VComparator {
public:
    int compare(const void* lhs, const void* rhs, bool /*ascending*/) const override {
        const int a = static_cast<const Row*>(lhs)->value;
        const int b = static_cast<const Row*>(rhs)->value;
        return (a > b) - (a < b);
    }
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
    void changeOneAt() {
        const int position = randomPosition();
        Row* const pRow = rows[static_cast<std::size_t>(position)];
        pRow->value = randomValue();
        notifyItemChanged(pRow, position);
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
        notifyItemsChanged(changed, positions);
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

// The same with a sorter, by value, behind the filter.
struct SortedPipeline : Pipeline {
    SortedPipeline() : sorter(1) {
        sorter.getDefaultPredicate().setKey(key, true);
        sorter.setListModel(filter);
    }
    ~SortedPipeline() { sorter.clearListModel(); }
    SortedPipeline(const SortedPipeline&) = delete;
    SortedPipeline& operator=(const SortedPipeline&) = delete;

    ByValue key;
    TableSorter sorter;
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

void ChangeOneAt(benchmark::State& state) {
    Pipeline pipeline;
    for (auto _ : state) {
        pipeline.source.changeOneAt();
    }
}
BENCHMARK(ChangeOneAt);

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

void SortedChangeOne(benchmark::State& state) {
    SortedPipeline pipeline;
    for (auto _ : state) {
        pipeline.source.changeOne();
    }
}
BENCHMARK(SortedChangeOne);

void SortedChangeOneAt(benchmark::State& state) {
    SortedPipeline pipeline;
    for (auto _ : state) {
        pipeline.source.changeOneAt();
    }
}
BENCHMARK(SortedChangeOneAt);

void SortedAppendAndRemoveOne(benchmark::State& state) {
    SortedPipeline pipeline;
    for (auto _ : state) {
        pipeline.source.appendOne();
        pipeline.source.removeOne();
    }
}
BENCHMARK(SortedAppendAndRemoveOne);

void SortedChangeBatch(benchmark::State& state) {
    SortedPipeline pipeline;
    for (auto _ : state) {
        pipeline.source.changeBatch();
    }
}
BENCHMARK(SortedChangeBatch);

void SortedAppendAndRemoveBatch(benchmark::State& state) {
    SortedPipeline pipeline;
    for (auto _ : state) {
        pipeline.source.appendBatch();
        pipeline.source.removeBatch();
    }
}
BENCHMARK(SortedAppendAndRemoveBatch);

void printStage(const orv::bench::RecordingReporter& reporter, const char* title, const std::string& prefix) {
    const double rebuild = reporter.seconds("Rebuild");
    std::printf("\n%s over %d rows; anchor: filtered, stable-sorted rebuild %.1f us\n", title, Rows, rebuild * 1e6);
    std::printf("  one change with its position:    rebuild / cost %8.1f (goal >= 100)\n",
                orv::bench::ratio(rebuild, reporter.seconds(prefix + "ChangeOneAt")));
    std::printf("  one change without its position: rebuild / cost %8.1f\n",
                orv::bench::ratio(rebuild, reporter.seconds(prefix + "ChangeOne")));
    std::printf("  one append + one removal:        rebuild / cost %8.1f\n",
                orv::bench::ratio(rebuild, reporter.seconds(prefix + "AppendAndRemoveOne")));
    std::printf("  %d changes as one batch:       cost / rebuild %8.2f (goal <= 1)\n", Batch,
                orv::bench::ratio(reporter.seconds(prefix + "ChangeBatch"), rebuild));
    std::printf("  %d appends + %d removals as two batches: cost / rebuild %8.2f (goal <= 1 each)\n", Batch, Batch,
                orv::bench::ratio(reporter.seconds(prefix + "AppendAndRemoveBatch"), rebuild));
}

void printRatios(const orv::bench::RecordingReporter& reporter) {
    printStage(reporter, "Filter", "");
    printStage(reporter, "Filter and sorter", "Sorted");
}

} // namespace

int main(int argc, char** argv) { return orv::bench::runAndReport(argc, argv, printRatios); }
