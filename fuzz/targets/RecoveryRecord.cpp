// The record of wrong recovery codes: the input is the record file, which RecoveryAttempts
// reads when it is made. Besides the sanitizers it checks that what it reads lies within
// its rules, whatever the file held: a count of wrong codes that is not negative, and a
// pause no longer than the longest back-off, which a dialogue waits out or refuses.
#include "fuzz/support/FuzzTarget.h"

#include "Utils/Model/Security/QuoteCodeEncryptor.h"
#include "Utils/Model/Security/RecoveryAttempts.h"

namespace {

// The back-off doubles from 1 s up to this.
constexpr std::int64_t kLongestPauseSeconds = 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& path = orv::fuzz::ScratchFile::write({data, size});
    std::int64_t waited = 0;
    RecoveryAttempts attempts(InternationalString::fromUtf8(path.string()),
                              [&waited](std::int64_t milliseconds) { waited += milliseconds; });
    orv::fuzz::require(attempts.getFailures() >= 0, "a negative count of wrong codes read");
    const std::int64_t seconds = attempts.secondsToWait();
    orv::fuzz::require(seconds >= 0 && seconds <= kLongestPauseSeconds, "a pause read longer than the longest back-off");
    attempts.waitForTurn();
    orv::fuzz::require(waited >= 0 && waited <= RecoveryAttempts::longestWaitInDialogueMilliseconds(),
                       "a dialogue waits longer than its longest pause");
    return 0;
}
