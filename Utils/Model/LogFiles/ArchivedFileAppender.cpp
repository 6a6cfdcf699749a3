#include "Utils/Model/LogFiles/ArchivedFileAppender.h"
#include "Platform/Posix/FdIo.h"
#include "Platform/Posix/FileDescriptor.h"
#include "Platform/Posix/FileLock.h"
#include "Platform/Posix/FileOpen.h"
#include "Platform/Posix/ThreadPriority.h"

#include <utility>

#include "Utils/Model/CoreUtils/Files/RegularFileCopy.h"
#include "Utils/Model/CoreUtils/Files/FileMethods.h"
#include "Utils/Model/LogFiles/ListLogFiles.h"
#include "Utils/Model/LogFiles/LogFileNames.h"
#include "Utils/Model/LogFiles/RolloverTask.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/VLogLayout.h"
#include "Utils/Model/Base/WallClock.h"
#include "Utils/Model/Base/TimeType.h"

namespace {

constexpr std::int64_t kCloseDelayMs = 1000;
constexpr std::int64_t kRolloverRetryMs = 60000;
// Exact timers are checked against the wall clock at least this often, so a clock that was
// set (or a sleep of the machine) delays a rollover by no more than this.
constexpr std::chrono::seconds kLongestTimerSleep(30);
// "Below normal": the archiving thread yields to everything the user is waiting for.
constexpr int kArchivingNiceness = 10;

}  // namespace

ArchivedFileAppender::ArchivedFileAppender(std::shared_ptr<VLogLayout> layout, TimerMode timerMode)
    : VLogAppender(std::move(layout)), m_timerMode(timerMode) {}

ArchivedFileAppender::~ArchivedFileAppender() {
    {
        std::lock_guard lock(m_timerMutex);
        m_stopTimers = true;
    }
    m_timerWake.notify_all();
    if (m_timerThread.joinable()) {
        m_timerThread.join();
    }
    waitForArchiving();
    closeCurrentLogFile();
}

// ---- output ---------------------------------------------------------------------------

void ArchivedFileAppender::setOutput(const char16_t* directory, const char16_t* baseName) {
    std::lock_guard lock(getLock());
    if (!m_outputDirectory.empty() || !m_baseName.empty() || m_fd >= 0) {
        return;
    }
    if (directory == nullptr || baseName == nullptr) {
        VAssertDoAssertion(u"InternationalString::operator =", __LINE__, "ptrValue != 0");
    }
    m_outputDirectory = directory != nullptr ? InternationalString(directory) : InternationalString();
    m_baseName = baseName != nullptr ? InternationalString(baseName) : InternationalString();
    if (!m_outputDirectory.empty() && !m_baseName.empty() && FileMethods::doesDirectoryExist(m_outputDirectory.c_str())) {
        rollover();
    }
}

InternationalString ArchivedFileAppender::getOutputDirectory() const {
    std::lock_guard lock(getLock());
    return m_outputDirectory;
}

InternationalString ArchivedFileAppender::getCurrentFilePath() const {
    std::lock_guard lock(getLock());
    return m_currentFilePath;
}

int ArchivedFileAppender::getRolloverTimerId() const {
    std::lock_guard lock(getLock());
    return m_rolloverTimerId;
}

int ArchivedFileAppender::getCloseTimerId() const {
    std::lock_guard lock(getLock());
    return m_closeTimerId;
}

bool ArchivedFileAppender::isFileOpen() const {
    std::lock_guard lock(getLock());
    return m_fd >= 0;
}

InternationalString ArchivedFileAppender::getCurrentFilename() const {
    return LogFileNames::monthlyFileName(m_outputDirectory, m_baseName, LogFileNames::currentMonth());
}

std::list<InternationalString> ArchivedFileAppender::getLogFiles() const {
    std::lock_guard lock(getLock());
    ListLogFiles files(m_outputDirectory, m_baseName + u"-??\?\?-*.??\?");
    return files.read();
}

InternationalString ArchivedFileAppender::makeLogFileAvailableForRead(const char16_t* path) {
    std::lock_guard lock(getLock());
    const InternationalString given(path);
    if (given.empty() || given != getCurrentFilename()) {
        return given;
    }
    closeCurrentLogFile();
    // The copy replaces the old one only when complete, so a reader never sees half a copy.
    const InternationalString copy = LogFileNames::readableCopyName(m_outputDirectory, m_baseName);
    if (copyRegularFile(given, copy, true) != 0) {
        return given;  // the file itself is still there to be read
    }
    return copy;
}

// ---- writing --------------------------------------------------------------------------

void ArchivedFileAppender::doAppend(const std::shared_ptr<VLoggerEvent>& event) {
    const std::shared_ptr<VLogLayout> layout = getLayout();
    if (!layout) {
        return;
    }
    // The buffer is kept from line to line, with room for the worst case (3 bytes a UTF-16
    // unit): the conversion then writes in one pass and allocates nothing.
    const InternationalString line = layout->format(event);
    m_lineBuffer.clear();
    m_lineBuffer.reserve(3 * line.size());
    appendUtf8(m_lineBuffer, line);
    if (m_fd < 0) {
        if (!openCurrentLogFile()) {
            close();
            return;
        }
        m_closeTimerId = addRelativeTimer(kCloseDelayMs);
    }
    orv::posix::writeAll(m_fd, m_lineBuffer);
}

bool ArchivedFileAppender::openCurrentLogFile() {
    if (m_currentFilePath.empty()) {
        return false;
    }
    orv::posix::FileDescriptor fd = orv::posix::openForAppending(m_currentFilePath.toUtf8(), 0644);
    // Others may read the file, but no other writer may hold it at the same time.
    if (!fd.valid() || !orv::posix::tryLockExclusively(fd.get())) {
        return false;
    }
    m_fd = fd.release();
    return true;
}

void ArchivedFileAppender::closeCurrentLogFile() {
    // m_fd is a plain descriptor: an owner adopts it to close it.
    orv::posix::FileDescriptor(std::exchange(m_fd, -1)).close();
}

void ArchivedFileAppender::close() {
    std::lock_guard lock(getLock());
    markClosed();
    closeCurrentLogFile();
    removeTimer(m_rolloverTimerId);
    removeTimer(m_closeTimerId);
    m_rolloverTimerId = 0;
    m_closeTimerId = 0;
}

// ---- rollover and archiving -----------------------------------------------------------

void ArchivedFileAppender::rollover() {
    const InternationalString name = getCurrentFilename();
    if (name == m_currentFilePath) {
        // Too early (the timer fired just before the month changed): try again in a minute.
        if (m_rolloverTimerId == 0) {
            m_rolloverTimerId = addRelativeTimer(kRolloverRetryMs);
        }
        return;
    }
    m_currentFilePath = name;
    closeCurrentLogFile();
    startArchiving();

    const LogFileNames::YearMonth next = LogFileNames::nextMonth(LogFileNames::currentMonth());
    TimeType start;
    start.setToNow();
    start.setDateAndTime(static_cast<int>(next.year), next.month, 1, 0, 0, 0);
    removeTimer(m_rolloverTimerId);
    m_rolloverTimerId = addExactTimer(start.getUTCSeconds());
}

void ArchivedFileAppender::startArchiving() {
    const LogFileNames::YearMonth month = LogFileNames::currentMonth();
    auto task = std::make_shared<RolloverTask>(m_outputDirectory, m_baseName, m_currentFilePath, month,
                                               LogFileNames::archiveCutoff(month));
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([task, done] {
        orv::posix::setCurrentThreadNiceness(kArchivingNiceness);
        task->run();
        done->store(true);
    });
    std::vector<ArchivingThread> finished;
    {
        std::lock_guard lock(m_archiveMutex);
        for (auto it = m_archivers.begin(); it != m_archivers.end();) {
            if (it->done->load()) {
                finished.push_back(std::move(*it));
                it = m_archivers.erase(it);
            } else {
                ++it;
            }
        }
        m_archivers.push_back({std::move(thread), std::move(done)});
    }
    for (ArchivingThread& archiver : finished) {
        archiver.thread.join();  // already at its end
    }
}

void ArchivedFileAppender::waitForArchiving() {
    std::vector<ArchivingThread> archivers;
    {
        std::lock_guard lock(m_archiveMutex);
        archivers.swap(m_archivers);
    }
    for (ArchivingThread& archiver : archivers) {
        archiver.thread.join();
    }
}

// ---- timers ---------------------------------------------------------------------------

void ArchivedFileAppender::timerExpired(int timerId, void* /*userData*/) {
    std::lock_guard lock(getLock());
    if (timerId == 0) {
        return;
    }
    if (timerId == m_rolloverTimerId) {
        m_rolloverTimerId = 0;
        rollover();
    } else if (timerId == m_closeTimerId) {
        m_closeTimerId = 0;
        closeCurrentLogFile();
    }
}

int ArchivedFileAppender::addRelativeTimer(std::int64_t milliseconds) {
    return addTimer({0, false, std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds), 0});
}

int ArchivedFileAppender::addExactTimer(std::int64_t utcSeconds) {
    return addTimer({0, true, {}, utcSeconds});
}

int ArchivedFileAppender::addTimer(PendingTimer timer) {
    {
        std::lock_guard lock(m_timerMutex);
        timer.id = m_nextTimerId;
        m_nextTimerId = m_nextTimerId == INT32_MAX ? 1 : m_nextTimerId + 1;
        m_timers.push_back(timer);
        if (m_timerMode == TimerMode::OwnThread && !m_timerThread.joinable() && !m_stopTimers) {
            m_timerThread = std::thread([this] { runTimerThread(); });
        }
    }
    m_timerWake.notify_all();
    return timer.id;
}

void ArchivedFileAppender::removeTimer(int timerId) {
    if (timerId == 0) {
        return;
    }
    std::lock_guard lock(m_timerMutex);
    std::erase_if(m_timers, [timerId](const PendingTimer& timer) { return timer.id == timerId; });
}

void ArchivedFileAppender::runTimerThread() {
    std::unique_lock lock(m_timerMutex);
    while (!m_stopTimers) {
        const auto now = std::chrono::steady_clock::now();
        const std::int64_t nowUtc = WallClock::nowUtcSeconds();
        auto sleep = std::chrono::steady_clock::duration(kLongestTimerSleep);
        auto due = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            const bool isDue = it->exact ? it->utcDue <= nowUtc : it->steadyDue <= now;
            if (isDue) {
                due = it;
                break;
            }
            if (!it->exact) {
                sleep = std::min(sleep, it->steadyDue - now);
            }
        }
        if (due != m_timers.end()) {
            const int id = due->id;
            m_timers.erase(due);
            // The call-back takes the appender's lock: never while holding the timer lock.
            lock.unlock();
            timerExpired(id, nullptr);
            lock.lock();
            continue;
        }
        if (m_timers.empty()) {
            m_timerWake.wait(lock);
        } else {
            m_timerWake.wait_for(lock, sleep);
        }
    }
}
