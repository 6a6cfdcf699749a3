// The task framework's own cost: one parent runs 10,000 and 100,000 children without delay,
// each through its posted start, its announcements and its parent's next step on a queue
// dispatcher bound to the benchmark thread. The anchor posts and runs as many bare closures
// on the same dispatcher in the same run, so the ratio is the cost of one task in posted
// closures' worth, and the two sizes show whether it stays flat as the count grows.
// Building and destroying the tree are outside the measured time.
#include "Platform/Dispatch/Dispatcher.h"
#include "Platform/Dispatch/QueueDispatcher.h"
#include "Utils/Model/Tasks/Task.h"
#include "Utils/Model/Tasks/TaskManager.h"
#include "benchmarks/BenchmarkReport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int SmallCount = 10'000;
constexpr int LargeCount = 100'000;

// The process's dispatcher for the whole run, bound to the benchmark thread, with the task
// manager on it.
struct Runtime {
    Runtime() {
        orv::dispatch::Dispatcher::install(dispatcher);
        TaskManager::getReference();
    }
    ~Runtime() {
        TaskManager::shutDown();
        orv::dispatch::Dispatcher::install(nullptr);
    }
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    void pumpAll() const {
        while (dispatcher->processPending() > 0) {
        }
    }

    std::shared_ptr<orv::dispatch::QueueDispatcher> dispatcher = orv::dispatch::QueueDispatcher::createForCurrentThread();
};

Runtime& runtime() {
    static Runtime instance;
    return instance;
}

void postAndRunClosures(const Runtime& run, int count) {
    long ran = 0;
    for (int i = 0; i < count; ++i) {
        run.dispatcher->post([&ran] { ++ran; });
    }
    run.pumpAll();
    benchmark::DoNotOptimize(ran);
}

std::shared_ptr<Task> makeParent(int count) {
    auto parent = std::make_shared<Task>();
    Task::TaskList children;
    children.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        children.push_back(std::make_shared<Task>());
    }
    parent->appendTasks(children);
    return parent;
}

bool runChildren(const Runtime& run, const std::shared_ptr<Task>& parent) {
    TaskManager::getReference().execute(parent);
    run.pumpAll();
    return parent->wasSuccessful();
}

void BareClosures(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const Runtime& run = runtime();
    for (auto _ : state) {
        postAndRunClosures(run, count);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BareClosures)->Arg(SmallCount)->Arg(LargeCount)->Unit(benchmark::kMillisecond);

void ZeroDelayChildren(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const Runtime& run = runtime();
    for (auto _ : state) {
        state.PauseTiming();
        std::shared_ptr<Task> parent = makeParent(count);
        state.ResumeTiming();
        const bool succeeded = runChildren(run, parent);
        state.PauseTiming();
        if (!succeeded) {
            state.SkipWithError("the parent did not succeed");
        }
        parent.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(ZeroDelayChildren)->Arg(SmallCount)->Arg(LargeCount)->Unit(benchmark::kMillisecond);

// The same two measured turn about within each iteration, so that a machine whose load
// changes during the run weighs on both alike; the ratio is taken from these.
void TurnAbout(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto count = static_cast<int>(state.range(0));
    const Runtime& run = runtime();
    Clock::duration closures{};
    Clock::duration tasks{};
    for (auto _ : state) {
        const Clock::time_point closuresStart = Clock::now();
        postAndRunClosures(run, count);
        closures += Clock::now() - closuresStart;

        state.PauseTiming();
        std::shared_ptr<Task> parent = makeParent(count);
        state.ResumeTiming();
        const Clock::time_point tasksStart = Clock::now();
        const bool succeeded = runChildren(run, parent);
        tasks += Clock::now() - tasksStart;
        state.PauseTiming();
        if (!succeeded) {
            state.SkipWithError("the parent did not succeed");
        }
        parent.reset();
        state.ResumeTiming();
    }
    const double items = static_cast<double>(state.iterations()) * count;
    state.counters["closure_ns"] = std::chrono::duration<double, std::nano>(closures).count() / items;
    state.counters["task_ns"] = std::chrono::duration<double, std::nano>(tasks).count() / items;
}
BENCHMARK(TurnAbout)->Arg(SmallCount)->Arg(LargeCount)->Unit(benchmark::kMillisecond);

// --- Threaded tasks run one after another with executeSync join this benchmark here, with
// their own lines in printRatios below.

std::string runName(const char* benchmark, int count) { return std::string(benchmark) + "/" + std::to_string(count); }

void printRatios(const orv::bench::RecordingReporter& reporter) {
    std::printf("\nOne parent with children without delay, through a queue dispatcher; anchor: as many bare "
                "closures posted and run, measured turn about with the tasks\n");
    double taskAtSmall = 0.0;
    for (const int count : {SmallCount, LargeCount}) {
        const std::string name = runName("TurnAbout", count);
        const double closure = reporter.counter(name, "closure_ns");
        const double task = reporter.counter(name, "task_ns");
        if (count == SmallCount) {
            taskAtSmall = task;
        }
        std::printf("  %7d children: %6.0f ns a task, %4.0f ns a closure: task / closure %5.2f (goal <= 5)\n", count,
                    task, closure, orv::bench::ratio(task, closure));
    }
    std::printf("  cost of a task at %d / at %d: %.2f (flat: about 1)\n", LargeCount, SmallCount,
                orv::bench::ratio(reporter.counter(runName("TurnAbout", LargeCount), "task_ns"), taskAtSmall));
}

}  // namespace

int main(int argc, char** argv) { return orv::bench::runAndReport(argc, argv, printRatios); }
