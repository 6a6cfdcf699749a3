#pragma once
// What every benchmark here needs to print its ratios: the usual console table, plus the time per
// iteration and the counters of each run, kept by the name the table shows, for main() to read
// after RunSpecifiedBenchmarks.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace orv::bench {

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) {
                continue;
            }
            Recorded& recorded = m_runs[run.benchmark_name()];
            // In seconds whatever unit the table uses, so runs of different units compare.
            recorded.seconds =
                run.iterations == 0 ? 0.0 : run.real_accumulated_time / static_cast<double>(run.iterations);
            for (const auto& [counterName, counter] : run.counters) {
                recorded.counters[counterName] = counter.value;
            }
        }
    }

    // Seconds per iteration of the run named name ("Clone", "readIntegers/1048576/iterations:20");
    // 0 when it did not run.
    double seconds(const std::string& name) const {
        const auto found = m_runs.find(name);
        return found == m_runs.end() ? 0.0 : found->second.seconds;
    }
    double nanoseconds(const std::string& name) const { return seconds(name) * 1e9; }

    // Seconds per iteration of the first run, by name, whose name begins with prefix; 0 when none.
    double secondsOfFirstStartingWith(const std::string& prefix) const {
        const auto found = m_runs.lower_bound(prefix);
        return found == m_runs.end() || found->first.compare(0, prefix.size(), prefix) != 0
                   ? 0.0
                   : found->second.seconds;
    }

    // The value of a counter ("bytes_per_second", "items_per_second") of the run named name; 0 when
    // the run or the counter is missing.
    double counter(const std::string& name, const std::string& counterName) const {
        const auto run = m_runs.find(name);
        if (run == m_runs.end()) {
            return 0.0;
        }
        const auto found = run->second.counters.find(counterName);
        return found == run->second.counters.end() ? 0.0 : found->second;
    }

    // Names of every run, in order, with its seconds per iteration.
    std::map<std::string, double> secondsByName() const {
        std::map<std::string, double> result;
        for (const auto& [name, recorded] : m_runs) {
            result.emplace(name, recorded.seconds);
        }
        return result;
    }

private:
    struct Recorded {
        double seconds = 0.0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Recorded> m_runs;
};

// measured / anchor, or 0 when either did not run (a ratio of 0 is never a real result).
inline double ratio(double measured, double anchor) {
    return measured > 0 && anchor > 0 ? measured / anchor : 0.0;
}

// The main of a benchmark here: runs the benchmarks the command line selects, then hands what
// was recorded to report (which prints the ratios) before the library shuts down.
template <class Report>
int runAndReport(int argc, char** argv, Report&& report) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    report(static_cast<const RecordingReporter&>(reporter));
    benchmark::Shutdown();
    return 0;
}

}  // namespace orv::bench
