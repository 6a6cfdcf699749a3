// Wrong recovery codes are counted in a file, so a new start of the program is no new
// start of the count.
#include "Utils/Model/Security/RecoveryAttempts.h"

#include "Platform/Posix/FileCallInterceptor.h"
#include "Utils/Model/Base/WallClock.h"
#include "Utils/Model/Security/QuoteCodeEncryptor.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <vector>

namespace {

constexpr std::int64_t kNow = 1'800'000'000;

class RecoveryAttemptsTest : public ::testing::Test {
protected:
    RecoveryAttempts attempts() {
        return RecoveryAttempts(InternationalString::fromUtf8(m_path.string()),
                                [this](std::int64_t milliseconds) { waits.push_back(milliseconds); });
    }

    orv::test::TempDir m_dir;
    std::filesystem::path m_path = m_dir / "UserAccounts.recovery";
    std::vector<std::int64_t> waits;
};

}  // namespace

TEST_F(RecoveryAttemptsTest, TheCountAndItsPauseOutliveTheDialogueAndTheProcess) {
    const ScopedWallClock clock(kNow);
    {
        RecoveryAttempts first = attempts();
        for (int code = 0; code < RecoveryAttemptLimiter::maximumAttempts; ++code) {
            ASSERT_TRUE(first.waitForTurn());
            ASSERT_TRUE(first.recordFailure());
        }
        EXPECT_EQ(waits, (std::vector<std::int64_t>{1000, 2000, 4000, 8000}));
    }
    struct stat info {};
    ASSERT_EQ(::stat(m_path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600U);

    // Started again at once: the pause after the fifth code is longer than a dialogue waits.
    waits.clear();
    RecoveryAttempts again = attempts();
    EXPECT_EQ(again.getFailures(), 5);
    EXPECT_EQ(again.secondsToWait(), 16);
    EXPECT_FALSE(again.waitForTurn());
    EXPECT_TRUE(waits.empty());

    // Once it has passed, one code; the next pause is longer still.
    const ScopedWallClock later(kNow + 16);
    RecoveryAttempts afterThePause = attempts();
    EXPECT_TRUE(afterThePause.waitForTurn());
    EXPECT_TRUE(afterThePause.recordFailure());
    EXPECT_EQ(afterThePause.secondsToWait(), 32);
    EXPECT_FALSE(afterThePause.waitForTurn());

    // A right code starts the count again.
    afterThePause.recordSuccess();
    EXPECT_FALSE(std::filesystem::exists(m_path));
    EXPECT_EQ(attempts().getFailures(), 0);
}

TEST_F(RecoveryAttemptsTest, APauseSetWhileTheClockRanAheadLastsNoLongerThanItself) {
    {
        const ScopedWallClock ahead(kNow + 10 * 365 * 24 * 3600);
        RecoveryAttempts first = attempts();
        ASSERT_TRUE(first.recordFailure());
        ASSERT_TRUE(first.recordFailure());
    }
    const ScopedWallClock corrected(kNow);
    EXPECT_EQ(attempts().secondsToWait(), 2);
    EXPECT_TRUE(attempts().waitForTurn());
    EXPECT_EQ(waits, std::vector<std::int64_t>{2000});
}

TEST_F(RecoveryAttemptsTest, ARecordChangedByHandCountsAsTheLongestPause) {
    const ScopedWallClock clock(kNow);
    for (const char* text : {"0 0", "garbage\n", "-1 0\n", "3 5\nmore"}) {
        SCOPED_TRACE(text);
        orv::test::writeFileBytes(m_path, text);
        RecoveryAttempts read = attempts();
        EXPECT_FALSE(read.waitForTurn());
        EXPECT_EQ(read.secondsToWait(), RecoveryAttemptLimiter::backOffMilliseconds(read.getFailures()) / 1000);
        EXPECT_GE(read.secondsToWait(), 1024);
        // Stored so, so that restarting does not make it longer, nor end it.
        EXPECT_EQ(attempts().secondsToWait(), read.secondsToWait());
    }
}

TEST_F(RecoveryAttemptsTest, ACountThatCannotBeStoredEndsTheDialogue) {
    const ScopedWallClock clock(kNow);
    RecoveryAttempts record = attempts();
    const orv::posix::ScopedFileCallInterceptor full([](orv::posix::FileCall call, const std::string&) {
        return call == orv::posix::FileCall::write ? ENOSPC : 0;
    });
    EXPECT_FALSE(record.recordFailure());
}
