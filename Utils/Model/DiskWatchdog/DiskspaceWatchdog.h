#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "Utils/Model/VParam/Objects/ParamObjectListener.h"
#include "Utils/Model/CoreUtils/Timers/TimerListener.h"
#include "Utils/Model/CoreUtils/VSingleton.h"
#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Base/VParamKey.h"

class AppSettingsTree;
class RelativeTimerService;

// Checks the free space of the disk that holds the program's folder when it is made and
// then every few minutes, and warns the user while it is below a level. Three settings
// switch it on, set the interval and set the level; it is off until the user switches it on.
// One one-minute timer runs while it is on; every interval's worth of expiries a check runs.
class DiskspaceWatchdog : public VSingleton<DiskspaceWatchdog>, public TimerListener, public ParamObjectListener {
    friend class VSingleton<DiskspaceWatchdog>;

public:
    static constexpr std::uint16_t kSettingsId = 42001;
    static constexpr std::uint16_t kEnabledId = 42002;
    static constexpr std::uint16_t kIntervalId = 42003;
    static constexpr std::uint16_t kFreeLevelId = 42004;
    static constexpr std::uint32_t kWarningText = 894;
    static constexpr std::int64_t kPollingMilliseconds = 60000;
    static constexpr std::uint64_t kBytesPerMegabyte = 1048576;

    static const VParamKey s_isEnabledKey;       // (42001, 42002) "DiskspaceCheckingEnabled"
    static const VParamKey s_checkIntervalKey;   // (42001, 42003) "DiskspaceCheckingInterval", minutes
    static const VParamKey s_freeSpaceLevelKey;  // (42001, 42004) "DiskspaceFreeLevel", megabytes

    // The bytes available to this user on the disk of a folder; nothing when unknown.
    using FreeSpaceQuery = std::function<std::optional<std::uint64_t>(const InternationalString& folder)>;

    // The folder whose disk is watched; set before the watchdog is made.
    static void setApplicationPath(const char16_t* homeDirectory);
    // Replacements for the timer service and the disk query (tests); null restores the real ones.
    static void setTimerService(std::shared_ptr<RelativeTimerService> timers);
    static void setFreeSpaceQuery(FreeSpaceQuery query);
    // Ends the single instance (the program before its settings go; tests start afresh).
    static void destroyInstance();

    void timerExpired(int timerId, void* userData) override;
    void objectParamsChanged(ParamObject& object, const VParamKeyList& changed) override;

    bool isTimerRunning() const { return m_pollingTimerId != 0; }

private:
    DiskspaceWatchdog();
    ~DiskspaceWatchdog() override;

    bool isCheckingEnabled() const;
    int getCheckIntervalInMinutes() const;
    int getFreeSpaceLevelInMB() const;
    void startPollingTimer();
    void clearPollingTimer();
    void checkDiskspace();

    // Weak: the program may let its settings go before single instances are destroyed.
    std::weak_ptr<AppSettingsTree> m_settings;
    std::shared_ptr<RelativeTimerService> m_timers;
    int m_pollingTimerId = 0;
    int m_minutesElapsed = 0;
};
