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
#include "Utils/Model/Tasks/ThreadedTask.h"
#include "benchmarks/BenchmarkReport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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

// --- Threaded tasks: one parent runs a chain of threaded children with executeSync. Each
// child starts its worker, completes from there and has its end and its parent's next step
// handled on the benchmark thread, while executeSync waits for the parent and keeps
// handling the posted work. The anchor posts and runs as many bare closures, turn about with
// the chain. Building the tree, and the workers' hand-back of their tasks and the joining of
// their threads, are outside the measured time.

constexpr int ThreadedChainLength = 1'000;

class CompletingThreadedTask : public ThreadedTask {
protected:
    void executeInThread() override { complete(true); }
};

std::shared_ptr<Task> makeThreadedChain(int count, std::vector<std::weak_ptr<Task>>& children) {
    auto parent = std::make_shared<Task>();
    children.clear();
    for (int i = 0; i < count; ++i) {
        auto child = std::make_shared<CompletingThreadedTask>();
        children.push_back(child);
        parent->addTask(std::move(child));
    }
    return parent;
}

// Each worker hands its task back to the benchmark thread as it ends: all of them are taken
// back, and their threads joined, before the next iteration starts.
void releaseThreadedChain(const Runtime& run, std::shared_ptr<Task>& parent,
                          const std::vector<std::weak_ptr<Task>>& children) {
    parent.reset();
    for (const auto& child : children) {
        while (!child.expired()) {
            run.dispatcher->processPending();
        }
    }
}

// What the system asks of every threaded task whatever the framework does: a thread started
// and joined, one after another. Shown next to the anchor, not used as it.
void startAndJoinThreads(int count) {
    for (int i = 0; i < count; ++i) {
        std::thread([] {}).join();
    }
}

void ThreadedChainTurnAbout(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto count = static_cast<int>(state.range(0));
    const Runtime& run = runtime();
    std::vector<std::weak_ptr<Task>> children;
    Clock::duration closures{};
    Clock::duration threads{};
    Clock::duration tasks{};
    for (auto _ : state) {
        const Clock::time_point closuresStart = Clock::now();
        postAndRunClosures(run, count);
        closures += Clock::now() - closuresStart;

        const Clock::time_point threadsStart = Clock::now();
        startAndJoinThreads(count);
        threads += Clock::now() - threadsStart;

        state.PauseTiming();
        std::shared_ptr<Task> parent = makeThreadedChain(count, children);
        state.ResumeTiming();
        const Clock::time_point tasksStart = Clock::now();
        TaskManager::getReference().executeSync(parent, 600);
        tasks += Clock::now() - tasksStart;
        state.PauseTiming();
        if (!parent->wasSuccessful()) {
            state.SkipWithError("the chain did not succeed");
        }
        releaseThreadedChain(run, parent, children);
        state.ResumeTiming();
    }
    const double items = static_cast<double>(state.iterations()) * count;
    state.counters["closure_ns"] = std::chrono::duration<double, std::nano>(closures).count() / items;
    state.counters["thread_ns"] = std::chrono::duration<double, std::nano>(threads).count() / items;
    state.counters["task_ns"] = std::chrono::duration<double, std::nano>(tasks).count() / items;
}
BENCHMARK(ThreadedChainTurnAbout)->Arg(ThreadedChainLength)->MinTime(3.0)->Unit(benchmark::kMillisecond);

void printThreadedChainRatios(const orv::bench::RecordingReporter& reporter) {
    // The run is named after its argument and its minimum time, as registered above.
    const std::string name = "ThreadedChainTurnAbout/" + std::to_string(ThreadedChainLength) + "/min_time:3.000";
    const double closure = reporter.counter(name, "closure_ns");
    const double thread = reporter.counter(name, "thread_ns");
    const double task = reporter.counter(name, "task_ns");
    std::printf("\nA chain of %d threaded children run with executeSync; anchor: as many bare closures posted and "
                "run, measured turn about with the chain\n",
                ThreadedChainLength);
    std::printf("  %7d threaded children: %8.0f ns a task, %4.0f ns a closure: task / closure %7.1f\n",
                ThreadedChainLength, task, closure, orv::bench::ratio(task, closure));
    std::printf("  for scale, a bare thread started and joined: %8.0f ns: task / thread %5.2f\n", thread,
                orv::bench::ratio(task, thread));
}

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
    printThreadedChainRatios(reporter);
}

}  // namespace

int main(int argc, char** argv) { return orv::bench::runAndReport(argc, argv, printRatios); }
