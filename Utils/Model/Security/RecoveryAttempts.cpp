#include "Utils/Model/Security/RecoveryAttempts.h"

#include "Platform/Posix/AtomicFile.h"
#include "Platform/Posix/FileStatus.h"
#include "Platform/Posix/FileSystem.h"
#include "Platform/Posix/ReadAll.h"
#include "Utils/Model/Base/WallClock.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Security/QuoteCodeEncryptor.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

namespace {

const std::shared_ptr<VLogger>& logger() {
    static const std::shared_ptr<VLogger> instance = VLogger::getLogger(u"UserManager");
    return instance;
}

constexpr std::size_t kMaximumRecordBytes = 64;
// The count at which the pause stops growing: a record that cannot be read counts as that.
constexpr int kFailuresAtLongestPause = 11;
constexpr int kMaximumFailures = 1000000;

std::int64_t pauseSecondsAfter(int failures) { return RecoveryAttemptLimiter::backOffMilliseconds(failures) / 1000; }

// "<failures> <not before>\n", both decimal.
bool parseRecord(std::string_view text, int& failures, std::int64_t& notBefore) {
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    const auto first = std::from_chars(at, end, failures);
    if (first.ec != std::errc() || first.ptr == end || *first.ptr != ' ') {
        return false;
    }
    const auto second = std::from_chars(first.ptr + 1, end, notBefore);
    return second.ec == std::errc() && second.ptr + 1 == end && *second.ptr == '\n' && failures >= 0 &&
           failures <= kMaximumFailures;
}

}  // namespace

RecoveryAttempts::RecoveryAttempts(InternationalString path, Sleeper sleeper)
    : m_path(std::move(path)),
      m_sleeper(sleeper ? std::move(sleeper) : Sleeper(&RecoveryAttemptLimiter::waitServingTheUi)) {
    read();
}

std::int64_t RecoveryAttempts::longestWaitInDialogueMilliseconds() {
    return RecoveryAttemptLimiter::backOffMilliseconds(RecoveryAttemptLimiter::maximumAttempts - 1);
}

void RecoveryAttempts::read() {
    const std::string path = m_path.toUtf8();
    if (!orv::posix::FileStatus::ofLink(path)) {
        return;  // no wrong code since the last right one
    }
    const orv::posix::ReadResult record = orv::posix::readFile(path, kMaximumRecordBytes, orv::posix::Links::refuse);
    const std::string_view text(reinterpret_cast<const char*>(record.bytes.data()), record.bytes.size());
    const std::int64_t now = WallClock::nowUtcSeconds();
    if (!record.ok() || !parseRecord(text, m_failures, m_notBefore)) {
        // Written whole or not at all, so this record was changed by hand: it counts as
        // many wrong codes as make the longest pause, from now.
        logger()->logImmutable(VLogger::Warn, u"RecoveryAttempts::read", __LINE__,
                               u"The record of wrong recovery codes is not readable.");
        m_failures = kFailuresAtLongestPause;
        m_notBefore = now + pauseSecondsAfter(m_failures);
        store();
        return;
    }
    // A pause never lasts longer than its length: one set while the clock ran ahead (and
    // the clock corrected since) would otherwise keep recovery closed until then.
    // Compared without a difference: the stored time may be any 64-bit value, and one far
    // in the past minus now does not fit.
    if (m_notBefore > now + pauseSecondsAfter(m_failures)) {
        m_notBefore = now + pauseSecondsAfter(m_failures);
        store();
    }
}

bool RecoveryAttempts::store() {
    const std::string text = std::to_string(m_failures) + " " + std::to_string(m_notBefore) + "\n";
    orv::posix::AtomicFile file(m_path.toUtf8(), {0600, orv::posix::AtomicFile::Publish::replace});
    if (file.write(text) && file.commit()) {
        return true;
    }
    logger()->logVARGS(VLogger::Error, u"RecoveryAttempts::store", __LINE__,
                       u"Unable to keep the count of wrong recovery codes (errno %d).", file.error());
    return false;
}

std::int64_t RecoveryAttempts::secondsToWait() const {
    // A time read from the record may lie any distance in the past: no difference is taken then.
    const std::int64_t now = WallClock::nowUtcSeconds();
    return m_notBefore > now ? m_notBefore - now : 0;
}

bool RecoveryAttempts::waitForTurn() {
    const std::int64_t waitMilliseconds = secondsToWait() * 1000;
    if (waitMilliseconds == 0) {
        return true;
    }
    if (waitMilliseconds > longestWaitInDialogueMilliseconds()) {
        return false;
    }
    m_sleeper(waitMilliseconds);
    return true;
}

bool RecoveryAttempts::recordFailure() {
    m_failures = std::min(m_failures + 1, kMaximumFailures);
    m_notBefore = WallClock::nowUtcSeconds() + pauseSecondsAfter(m_failures);
    return store();
}

void RecoveryAttempts::recordSuccess() {
    m_failures = 0;
    m_notBefore = 0;
    const std::string path = m_path.toUtf8();
    if (orv::posix::FileStatus::ofLink(path) && !orv::posix::removeFile(path)) {
        store();  // a record that cannot go is at least emptied
    }
}
