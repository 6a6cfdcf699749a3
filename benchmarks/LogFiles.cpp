// Logging to a file with every line handed to the system at once: the monthly file appender
// with its layout, against spdlog's basic_file_sink flushed after every message, from 1 and
// from 8 threads. Prints ORV's throughput as a share of spdlog's.
#include "Utils/Model/LogFiles/ArchivedFileAppender.h"
#include "Utils/Model/LogFiles/SimpleLayout.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "benchmarks/BenchmarkReport.h"

#include <benchmark/benchmark.h>

#ifdef ORV_HAVE_SPDLOG
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

std::filesystem::path& benchFolder() {
    static std::filesystem::path folder;
    return folder;
}

// One appender on one logger for the whole run, as the program has it.
const std::shared_ptr<VLogger>& orvLogger() {
    static const std::shared_ptr<VLogger> logger = [] {
        auto appender = std::make_shared<ArchivedFileAppender>(std::make_shared<SimpleLayout>());
        const auto folder = InternationalString::fromUtf8((benchFolder() / "orv").string());
        std::filesystem::create_directories(benchFolder() / "orv");
        appender->setOutput(folder.c_str(), u"ORVLog");
        auto created = VLogger::getLogger(u"Bench.LogFiles");
        created->addAppender(appender);
        return created;
    }();
    return logger;
}

void BM_OrvFileLog(benchmark::State& state) {
    const std::shared_ptr<VLogger>& logger = orvLogger();
    for (auto _ : state) {
        logger->logImmutable(VLogger::Error, u"BM_OrvFileLog", __LINE__,
                             u"Detector 12 on loop 3 reported airflow within limits");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OrvFileLog)->Threads(1)->Threads(8)->UseRealTime();

#ifdef ORV_HAVE_SPDLOG
const std::shared_ptr<spdlog::logger>& spdLogger() {
    static const std::shared_ptr<spdlog::logger> logger = [] {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>((benchFolder() / "spdlog.txt").string());
        auto created = std::make_shared<spdlog::logger>("bench", sink);
        created->flush_on(spdlog::level::trace);
        return created;
    }();
    return logger;
}

void BM_SpdlogFileLog(benchmark::State& state) {
    const std::shared_ptr<spdlog::logger>& logger = spdLogger();
    for (auto _ : state) {
        logger->error("Detector 12 on loop 3 reported airflow within limits");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpdlogFileLog)->Threads(1)->Threads(8)->UseRealTime();
#endif

void printRatios(const orv::bench::RecordingReporter& reporter) {
    bool any = false;
    for (const char* threads : {"threads:1", "threads:8"}) {
        const double fileLogRatio = orv::bench::ratio(
            reporter.counter(std::string("BM_OrvFileLog/real_time/") + threads, "items_per_second"),
            reporter.counter(std::string("BM_SpdlogFileLog/real_time/") + threads, "items_per_second"));
        if (fileLogRatio > 0) {
            std::printf("file log lines per second, ORV / spdlog (%s): %.2f\n", threads, fileLogRatio);
            any = true;
        }
    }
    if (!any) {
        std::printf("spdlog not available: no ratio\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string pattern = (std::filesystem::temp_directory_path() / "orv-bench-logfiles-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    benchFolder() = pattern;
    const int result = orv::bench::runAndReport(argc, argv, printRatios);
    std::error_code ignored;
    std::filesystem::remove_all(benchFolder(), ignored);
    return result;
}
