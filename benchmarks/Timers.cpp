// Timer manager with 10,000 pending timers: add/remove pairs per second against a bare
// ordered multiset, and expiry-to-call-back latency (p50, p99) on the timer thread and
// through the UI dispatcher against a bare condition_variable::wait_until wake-up.

#include "Platform/Dispatch/Event.h"
#include "Platform/Dispatch/QueueDispatcher.h"
#include "Utils/Model/CoreUtils/SingletonManager.h"
#include "Utils/Model/CoreUtils/Timers/TimerListener.h"
#include "Utils/Model/CoreUtils/Timers/TimerManager.h"
#include "benchmarks/BenchmarkReport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <random>
#include <set>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int PendingTimers = 10'000;
constexpr int LatencySamples = 400;
constexpr auto LatencyDelay = std::chrono::milliseconds(1);

class IdleListener : public TimerListener {
public:
    ~IdleListener() override { stopTimers(); }
    void timerExpired(int, void*) override {}
};

// Delays spread over an hour, so that new timers land anywhere in the queue.
std::vector<std::int64_t> spreadDelays(std::size_t count) {
    std::mt19937 random(42);
    std::uniform_int_distribution<std::int64_t> delay(60'000, 3'600'000);
    std::vector<std::int64_t> delays(count);
    std::generate(delays.begin(), delays.end(), [&] { return delay(random); });
    return delays;
}

void BM_TimerManagerAddRemovePair(benchmark::State& state) {
    TimerManager::setUseWindowsMessageQueue(false);
    TimerManager& manager = TimerManager::getReference();
    IdleListener listener;
    for (const std::int64_t delay : spreadDelays(PendingTimers)) {
        manager.addRelativeTimer(listener, delay, nullptr);
    }
    const auto delays = spreadDelays(1024);
    std::size_t next = 0;
    for (auto _ : state) {
        const int id = manager.addRelativeTimer(listener, delays[next++ & 1023], nullptr);
        manager.removeTimer(id);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["pairs/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The anchor: the same pairs on a bare ordered multiset under a mutex.
void BM_AnchorMultisetInsertErasePair(benchmark::State& state) {
    std::mutex mutex;
    std::multiset<Clock::time_point> pending;
    const auto now = Clock::now();
    for (const std::int64_t delay : spreadDelays(PendingTimers)) {
        pending.insert(now + std::chrono::milliseconds(delay));
    }
    const auto delays = spreadDelays(1024);
    std::size_t next = 0;
    for (auto _ : state) {
        std::lock_guard<std::mutex> guard(mutex);
        const auto it = pending.insert(now + std::chrono::milliseconds(delays[next++ & 1023]));
        pending.erase(it);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["pairs/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_TimerManagerAddRemovePair)->MinTime(1.0);
BENCHMARK(BM_AnchorMultisetInsertErasePair)->MinTime(1.0);

struct Percentiles {
    double p50 = 0;
    double p99 = 0;
};

Percentiles percentiles(std::vector<double> microseconds) {
    std::sort(microseconds.begin(), microseconds.end());
    const auto at = [&](double q) { return microseconds[static_cast<std::size_t>(q * (microseconds.size() - 1))]; };
    return {at(0.50), at(0.99)};
}

double microsecondsBetween(Clock::time_point expected, Clock::time_point actual) {
    return std::chrono::duration<double, std::micro>(actual - expected).count();
}

// A chain of timers: each call-back measures how late it runs and adds the next timer.
class LatencyProbe : public TimerListener {
public:
    ~LatencyProbe() override { stopTimers(); }

    void start() { addNext(); }

    void timerExpired(int, void*) override {
        latencies.push_back(microsecondsBetween(m_expected, Clock::now()));
        if (latencies.size() < LatencySamples) {
            addNext();
        } else {
            done.set();
        }
    }

    std::vector<double> latencies;
    orv::dispatch::Event done{orv::dispatch::Event::ResetMode::Manual};

private:
    void addNext() {
        m_expected = Clock::now() + LatencyDelay;
        TimerManager::getReference().addRelativeTimer(*this, LatencyDelay.count(), nullptr);
    }
    Clock::time_point m_expected;
};

Percentiles measureManagerLatency(bool throughDispatcher) {
    std::shared_ptr<orv::dispatch::QueueDispatcher> dispatcher;
    if (throughDispatcher) {
        dispatcher = orv::dispatch::QueueDispatcher::createForCurrentThread();
        orv::dispatch::Dispatcher::install(dispatcher);
    }
    TimerManager::setUseWindowsMessageQueue(throughDispatcher);
    IdleListener idle;
    for (const std::int64_t delay : spreadDelays(PendingTimers)) {
        TimerManager::getReference().addRelativeTimer(idle, delay, nullptr);
    }
    LatencyProbe probe;
    probe.start();
    orv::dispatch::Waitable* done[] = {&probe.done};
    if (throughDispatcher) {
        dispatcher->waitForAnyWithPumping(done, orv::dispatch::InfiniteTimeout);
    } else {
        orv::dispatch::waitForAny(done, orv::dispatch::InfiniteTimeout);
    }
    const Percentiles result = percentiles(probe.latencies);
    SingletonManager::cleanup();
    orv::dispatch::Dispatcher::install(nullptr);
    return result;
}

Percentiles measureConditionVariableLatency() {
    std::mutex mutex;
    std::condition_variable condition;
    std::vector<double> latencies;
    std::unique_lock<std::mutex> lock(mutex);
    for (int i = 0; i < LatencySamples; ++i) {
        const auto deadline = Clock::now() + LatencyDelay;
        while (condition.wait_until(lock, deadline) != std::cv_status::timeout) {
        }
        latencies.push_back(microsecondsBetween(deadline, Clock::now()));
    }
    return percentiles(latencies);
}

// After the add/remove runs (their timer manager is cleaned up first): the expiry latencies,
// then the whole report.
void measureLatenciesAndPrint(const orv::bench::RecordingReporter& reporter) {
    SingletonManager::cleanup();
    const double managerPairsPerSecond =
        reporter.counter("BM_TimerManagerAddRemovePair/min_time:1.000", "pairs/s");
    const double anchorPairsPerSecond =
        reporter.counter("BM_AnchorMultisetInsertErasePair/min_time:1.000", "pairs/s");

    const Percentiles anchor = measureConditionVariableLatency();
    const Percentiles direct = measureManagerLatency(false);
    const Percentiles dispatched = measureManagerLatency(true);

    std::printf("\nTimer manager with %d pending timers\n", PendingTimers);
    std::printf("add/remove pairs: %.0f /s (anchor multiset %.0f /s, ratio %.2f)\n", managerPairsPerSecond,
                anchorPairsPerSecond, orv::bench::ratio(managerPairsPerSecond, anchorPairsPerSecond));
    std::printf("expiry-to-call-back latency, %d samples of %lld ms timers (microseconds):\n", LatencySamples,
                static_cast<long long>(LatencyDelay.count()));
    std::printf("  condition_variable::wait_until (anchor): p50 %8.1f  p99 %8.1f\n", anchor.p50, anchor.p99);
    std::printf("  timer thread call-back:                  p50 %8.1f  p99 %8.1f  (ratio p50 %.2f, p99 %.2f)\n", direct.p50,
                direct.p99, direct.p50 / anchor.p50, direct.p99 / anchor.p99);
    std::printf("  call-back through the dispatcher:        p50 %8.1f  p99 %8.1f  (ratio p50 %.2f, p99 %.2f)\n",
                dispatched.p50, dispatched.p99, dispatched.p50 / anchor.p50, dispatched.p99 / anchor.p99);
}

}  // namespace

int main(int argc, char** argv) { return orv::bench::runAndReport(argc, argv, measureLatenciesAndPrint); }
