// One password check at the chosen Argon2id cost (19 MiB, 2 passes, 1 lane), in ms, against
// the older SHA-256 digest check of the same password in the same run; the ratio (how many
// times dearer a guess has become) is printed at the end. The logon runs the check off the
// UI thread's critical path only once per attempt, so tens of ms are acceptable.

#include "Utils/Model/Security/PasswordDigest.h"
#include "benchmarks/BenchmarkReport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char16_t* kPassword = u"Correct-Horse-7";
constexpr const char16_t* kName = u"Administrator";

void Argon2idCheck(benchmark::State& state) {
    static const std::string digest = PasswordDigest::hashArgon2id(kPassword, kName);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PasswordDigest::verifyArgon2id(digest, kPassword, kName));
    }
}

void Sha256Check_Anchor(benchmark::State& state) {
    static const std::vector<unsigned char> digest = PasswordDigest::legacySha256(kPassword, kName);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PasswordDigest::verifyLegacy(digest, kPassword, kName));
    }
}

void printRatio(const orv::bench::RecordingReporter& reporter) {
    const double argon = reporter.seconds("Argon2idCheck/min_time:2.000");
    const double sha = reporter.seconds("Sha256Check_Anchor");
    if (argon > 0 && sha > 0) {
        std::printf("Argon2id check: %.1f ms; SHA-256 check: %.4f ms; ratio %.0fx\n", argon * 1e3, sha * 1e3,
                    argon / sha);
    }
}

}  // namespace

BENCHMARK(Argon2idCheck)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Sha256Check_Anchor)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return orv::bench::runAndReport(argc, argv, printRatio); }
