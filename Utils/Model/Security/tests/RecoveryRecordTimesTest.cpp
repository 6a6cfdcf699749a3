// The record of wrong recovery codes holds a time the user can change by hand: any time it
// holds, however far from now, gives a pause within the back-off's rules.
#include "Utils/Model/Security/RecoveryAttempts.h"

#include "Utils/Model/Base/WallClock.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr std::int64_t kNow = 1'800'000'000;

struct StoredTime {
    const char* what;
    std::string record;
    std::int64_t secondsToWait;
};

class RecoveryRecordTimesTest : public ::testing::TestWithParam<StoredTime> {
protected:
    orv::test::TempDir m_dir;
};

TEST_P(RecoveryRecordTimesTest, AStoredTimeFarFromNowGivesAPauseWithinTheBackOff) {
    const ScopedWallClock clock(kNow);
    const std::filesystem::path path = m_dir / "UserAccounts.recovery";
    orv::test::writeFileBytes(path, GetParam().record);
    const RecoveryAttempts attempts(InternationalString::fromUtf8(path.string()), [](std::int64_t) {});
    EXPECT_EQ(attempts.getFailures(), 3);
    EXPECT_EQ(attempts.secondsToWait(), GetParam().secondsToWait);
}

// After three wrong codes the pause is 4 s: a time long past leaves none, one far ahead is
// cut to the pause.
INSTANTIATE_TEST_SUITE_P(
    Times, RecoveryRecordTimesTest,
    ::testing::Values(
        StoredTime{"EarliestTime", "3 " + std::to_string(std::numeric_limits<std::int64_t>::min()) + "\n", 0},
        StoredTime{"LongPast", "3 -1000\n", 0},
        StoredTime{"LatestTime", "3 " + std::to_string(std::numeric_limits<std::int64_t>::max()) + "\n", 4}),
    [](const ::testing::TestParamInfo<StoredTime>& info) { return std::string(info.param.what); });

}  // namespace
