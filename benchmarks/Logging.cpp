// Cost of a log call that the logger's level turns away, against spdlog's should_log
// check on a logger whose level turns the message away as well.
#include "Utils/Model/CoreUtils/VLogger.h"

#include <benchmark/benchmark.h>

#ifdef ORV_HAVE_SPDLOG
#include <spdlog/logger.h>
#include <spdlog/sinks/null_sink.h>
#endif

#include <cstdio>
#include <map>
#include <string>

namespace {

void BM_OrvDisabledLog(benchmark::State& state) {
    const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"Bench.Disabled");
    logger->setLevel(VLogger::Error);
    int value = 0;
    for (auto _ : state) {
        if (logger->isTraceEnabled()) {
            logger->logVARGS(VLogger::Trace, u"BM_OrvDisabledLog", __LINE__, u"value %d", value);
        }
        benchmark::DoNotOptimize(++value);
    }
}
BENCHMARK(BM_OrvDisabledLog);

// The log operation's own level test, without the caller's test first.
void BM_OrvDisabledLogVARGS(benchmark::State& state) {
    const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"Bench.Disabled");
    logger->setLevel(VLogger::Error);
    int value = 0;
    for (auto _ : state) {
        logger->logVARGS(VLogger::Trace, u"BM_OrvDisabledLogVARGS", __LINE__, u"value %d", value);
        benchmark::DoNotOptimize(++value);
    }
}
BENCHMARK(BM_OrvDisabledLogVARGS);

#ifdef ORV_HAVE_SPDLOG
void BM_SpdlogShouldLog(benchmark::State& state) {
    auto logger = std::make_shared<spdlog::logger>("bench", std::make_shared<spdlog::sinks::null_sink_mt>());
    logger->set_level(spdlog::level::err);
    int value = 0;
    for (auto _ : state) {
        if (logger->should_log(spdlog::level::trace)) {
            logger->trace("value {}", value);
        }
        benchmark::DoNotOptimize(++value);
    }
}
BENCHMARK(BM_SpdlogShouldLog);
#endif

// Prints the usual table and keeps each benchmark's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto orv = reporter.times.find("BM_OrvDisabledLog");
    const auto anchor = reporter.times.find("BM_SpdlogShouldLog");
    if (orv != reporter.times.end() && anchor != reporter.times.end() && anchor->second > 0) {
        std::printf("disabled log call / spdlog should_log: %.2f\n", orv->second / anchor->second);
    } else {
        std::printf("spdlog not available: no ratio\n");
    }
    benchmark::Shutdown();
    return 0;
}
