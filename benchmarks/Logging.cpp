// Cost of a log call that the logger's level turns away, against spdlog's should_log
// check on a logger whose level turns the message away as well.
#include "Utils/Model/CoreUtils/VLogger.h"
#include "benchmarks/BenchmarkReport.h"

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

void printRatio(const orv::bench::RecordingReporter& reporter) {
    const double disabledLogRatio =
        orv::bench::ratio(reporter.seconds("BM_OrvDisabledLog"), reporter.seconds("BM_SpdlogShouldLog"));
    if (disabledLogRatio > 0) {
        std::printf("disabled log call / spdlog should_log: %.2f\n", disabledLogRatio);
    } else {
        std::printf("spdlog not available: no ratio\n");
    }
}

}  // namespace

int main(int argc, char** argv) { return orv::bench::runAndReport(argc, argv, printRatio); }
