#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>
#include <functional>

// Wrong recovery codes counted across restarts, so that starting the program again gives
// no fresh tries. The count, and the time before which no code may be tried, are kept in a
// small owner-only file beside the accounts' key and stored before the user is told a code
// was wrong. After the n-th wrong code the next one waits RecoveryAttemptLimiter's back-off
// (1 s, doubling, at most 1024 s). A dialogue waits out a pause as long as the longest one
// of a first dialogue (serving the UI meanwhile) and gives up at once on a longer one.
class RecoveryAttempts {
public:
    using Sleeper = std::function<void(std::int64_t milliseconds)>;

    // The record at path; a sleeper that waits while the UI queue is served when none.
    RecoveryAttempts(InternationalString path, Sleeper sleeper);

    // Waits until the next code may be tried; false (and no wait) when the pause left is
    // longer than a dialogue waits.
    bool waitForTurn();
    // Counts a wrong code and stores the count; false when it could not be stored (the
    // dialogue must then end: a count that is not kept would come back with a restart).
    bool recordFailure();
    // A right code: the count starts again.
    void recordSuccess();

    int getFailures() const { return m_failures; }
    // Seconds until the next code may be tried (0 when it may be tried now).
    std::int64_t secondsToWait() const;

    // The longest pause a dialogue waits out.
    static std::int64_t longestWaitInDialogueMilliseconds();

private:
    void read();
    bool store();

    InternationalString m_path;
    Sleeper m_sleeper;
    int m_failures = 0;
    std::int64_t m_notBefore = 0;  // UTC seconds
};
