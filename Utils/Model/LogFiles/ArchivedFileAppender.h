#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Utils/Model/CoreUtils/VLogAppender.h"
#include "Utils/Model/Base/InternationalString.h"

// Writes log lines to a monthly file "<directory>/<base>-<year>-<month>.txt" (UTF-8, LF).
//
// Every event is written and handed to the system at once; the file is opened on demand and
// closed again one second after it was opened, so it stays closed while logging pauses. At
// the start of each month the file of the new month is named and an archiving thread zips
// the older monthly files and deletes archives more than two years old. The file is locked
// against other writers while open; when it cannot be opened the appender closes itself and
// drops all later events.
//
// The appender owns its threads: a timer thread for the close and rollover timers, and the
// archiving threads, which close() does not wait for but waitForArchiving() and the
// destructor join (the program calls it at shut-down, before the single instances go).
class ArchivedFileAppender : public VLogAppender {
public:
    enum class TimerMode {
        OwnThread,  // the appender's timer thread fires its timers
        Manual,     // timers are only recorded; the caller fires them with timerExpired (tests)
    };

    explicit ArchivedFileAppender(std::shared_ptr<VLogLayout> layout = nullptr,
                                  TimerMode timerMode = TimerMode::OwnThread);
    ~ArchivedFileAppender() override;

    // Only the first call with both values empty and no file open takes effect; a null
    // argument is reported and taken as empty. Names the month's file when the directory exists.
    void setOutput(const char16_t* directory, const char16_t* baseName);
    InternationalString getOutputDirectory() const;
    // The monthly text files and archives in the output directory.
    std::list<InternationalString> getLogFiles() const;
    // The path to read a log file from: for this month's file a fresh copy "<base>.bak"
    // (the file itself is closed first), for any other the path itself.
    InternationalString makeLogFileAvailableForRead(const char16_t* path);

    void close() override;
    void timerExpired(int timerId, void* userData);
    // Waits for every archiving thread started so far.
    void waitForArchiving();

    InternationalString getCurrentFilePath() const;
    int getRolloverTimerId() const;
    int getCloseTimerId() const;
    bool isFileOpen() const;

protected:
    void doAppend(const std::shared_ptr<VLoggerEvent>& event) override;

private:
    struct PendingTimer {
        int id;
        bool exact;
        std::chrono::steady_clock::time_point steadyDue;  // relative timers
        std::int64_t utcDue;                              // exact timers, UTC seconds
    };
    struct ArchivingThread {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    InternationalString getCurrentFilename() const;
    void rollover();
    bool openCurrentLogFile();
    void closeCurrentLogFile();
    void startArchiving();

    int addRelativeTimer(std::int64_t milliseconds);
    int addExactTimer(std::int64_t utcSeconds);
    int addTimer(PendingTimer timer);
    void removeTimer(int timerId);
    void runTimerThread();

    InternationalString m_outputDirectory;
    InternationalString m_baseName;
    InternationalString m_currentFilePath;
    int m_rolloverTimerId = 0;
    int m_closeTimerId = 0;
    int m_fd = -1;
    std::string m_lineBuffer;  // the line being written, as UTF-8

    const TimerMode m_timerMode;
    std::mutex m_timerMutex;  // never held while the appender's lock is taken
    std::condition_variable m_timerWake;
    std::vector<PendingTimer> m_timers;
    int m_nextTimerId = 1;
    bool m_stopTimers = false;
    std::thread m_timerThread;

    std::mutex m_archiveMutex;
    std::vector<ArchivingThread> m_archivers;
};
