#include "Utils/Model/DiskWatchdog/DiskspaceWatchdog.h"

#include "Platform/Posix/DiskSpace.h"
#include "Utils/Model/AppSettings/AppSettingsObjectClassInfo.h"
#include "Utils/Model/AppSettings/AppSettingsTree.h"
#include "Utils/Model/CoreUtils/Timers/RelativeTimerService.h"
#include "Utils/Model/CoreUtils/Text/InternationalMsg.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Services/AppModelServices.h"
#include "Utils/Model/Services/ClientServices.h"
#include "Utils/Model/Services/DefaultClientServices.h"
#include "Utils/Model/VParam/BoolParamInfo.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"

#include <algorithm>
#include <utility>

const VParamKey DiskspaceWatchdog::s_isEnabledKey{kSettingsId, kEnabledId};
const VParamKey DiskspaceWatchdog::s_checkIntervalKey{kSettingsId, kIntervalId};
const VParamKey DiskspaceWatchdog::s_freeSpaceLevelKey{kSettingsId, kFreeLevelId};

namespace {

constexpr int kEnabledCaption = 654;
constexpr int kIntervalCaption = 896;
constexpr int kLevelCaption = 897;

struct WatchdogConfiguration {
    InternationalString homeDirectory;
    std::shared_ptr<RelativeTimerService> timers;
    DiskspaceWatchdog::FreeSpaceQuery freeSpace;
};

WatchdogConfiguration& configuration() {
    static WatchdogConfiguration config;
    return config;
}

// The bytes available to the calling user (quotas count) on the disk of the folder.
std::optional<std::uint64_t> queryFreeSpace(const InternationalString& folder) {
    return orv::posix::availableDiskSpace(folder.toUtf8());
}

}  // namespace

void DiskspaceWatchdog::setApplicationPath(const char16_t* homeDirectory) { configuration().homeDirectory = homeDirectory; }

void DiskspaceWatchdog::setTimerService(std::shared_ptr<RelativeTimerService> timers) {
    configuration().timers = std::move(timers);
}

void DiskspaceWatchdog::setFreeSpaceQuery(FreeSpaceQuery query) { configuration().freeSpace = std::move(query); }

void DiskspaceWatchdog::destroyInstance() { destroy(); }

DiskspaceWatchdog::DiskspaceWatchdog()
    : m_timers(configuration().timers != nullptr ? configuration().timers
                                                 : std::make_shared<TimerManagerTimerService>()) {
    for (const auto& [key, expression] :
         {std::pair{&s_isEnabledKey, "s_isEnabledKey.getId() != 0"},
          std::pair{&s_checkIntervalKey, "s_checkIntervalKey.getId() != 0"},
          std::pair{&s_freeSpaceLevelKey, "s_freeSpaceLevelKey.getId() != 0"}}) {
        if (key->getId() == 0) {
            VAssertDoAssertion(u"DiskspaceWatchdog::DiskspaceWatchdog", __LINE__, expression);
        }
    }
    auto* installed = dynamic_cast<AppSettingsTree*>(&AppModelServices::getAppSettingsManager());
    const std::shared_ptr<AppSettingsTree> settings = installed != nullptr ? installed->weak_from_this().lock() : nullptr;
    if (settings == nullptr) {
        // Without the program's settings tree the watchdog stays off.
        VAssertDoAssertion(u"DiskspaceWatchdog::DiskspaceWatchdog", __LINE__, "pSettings != NULL");
        return;
    }
    auto group = std::make_unique<AppSettingsObjectClassInfo>(u"DiskspaceWatchdog", kSettingsId);
    group->extendParameter(std::make_unique<BoolParamInfo>(kEnabledId, false, kEnabledCaption, -1,
                                                           u"DiskspaceCheckingEnabled", false, false));
    group->extendParameter(std::make_unique<IntegerParamInfo>(kIntervalId, 10, kIntervalCaption, -1,
                                                              u"DiskspaceCheckingInterval", false, false, 1, 2000));
    group->extendParameter(std::make_unique<IntegerParamInfo>(kFreeLevelId, 50, kLevelCaption, -1,
                                                              u"DiskspaceFreeLevel", false, false, 10, 100000));
    if (settings->getParamInfoByKey(VParamKey(kSettingsId)) == nullptr) {
        settings->addAppSetting(std::move(group), 0);
    }
    settings->addParamObjectListener(VParamKey(kSettingsId), *this);
    m_settings = settings;
    checkDiskspace();
}

DiskspaceWatchdog::~DiskspaceWatchdog() {
    clearPollingTimer();
    if (const std::shared_ptr<AppSettingsTree> settings = m_settings.lock()) {
        settings->removeParamObjectListener(VParamKey(kSettingsId), *this);
    }
}

// Without its settings (gone before the watchdog) the watchdog is off.
bool DiskspaceWatchdog::isCheckingEnabled() const {
    const std::shared_ptr<AppSettingsTree> settings = m_settings.lock();
    return settings != nullptr && settings->getBoolSetting(s_isEnabledKey);
}

int DiskspaceWatchdog::getCheckIntervalInMinutes() const {
    const std::shared_ptr<AppSettingsTree> settings = m_settings.lock();
    return settings != nullptr ? settings->getIntegerSetting(s_checkIntervalKey) : 0;
}

int DiskspaceWatchdog::getFreeSpaceLevelInMB() const {
    const std::shared_ptr<AppSettingsTree> settings = m_settings.lock();
    return settings != nullptr ? settings->getIntegerSetting(s_freeSpaceLevelKey) : 0;
}

void DiskspaceWatchdog::startPollingTimer() {
    if (m_pollingTimerId != 0) {
        VAssertDoAssertion(u"DiskspaceWatchdog::startPollingTimer", __LINE__, "m_pollingTimerId == 0");
        return;
    }
    m_pollingTimerId = m_timers->start(*this, kPollingMilliseconds);
}

void DiskspaceWatchdog::clearPollingTimer() {
    if (m_pollingTimerId != 0) {
        m_timers->stop(m_pollingTimerId);
        m_pollingTimerId = 0;
    }
}

void DiskspaceWatchdog::checkDiskspace() {
    if (!isCheckingEnabled()) {
        return;
    }
    const InternationalString& home = configuration().homeDirectory;
    if (home.empty()) {
        VAssertDoAssertion(u"DiskspaceWatchdog::checkDiskspace", __LINE__, "!m_homeDirectory.empty()");
    }
    const FreeSpaceQuery& query = configuration().freeSpace;
    const std::optional<std::uint64_t> available = query ? query(home) : queryFreeSpace(home);
    if (!available.has_value()) {
        VAssertDoAssertion(u"DiskspaceWatchdog::checkDiskspace", __LINE__, "result");
    }
    const std::uint64_t freeMegabytes = available.value_or(0) / kBytesPerMegabyte;
    const int level = getFreeSpaceLevelInMB();
    if (level > 0 && freeMegabytes < static_cast<std::uint64_t>(level)) {
        const InternationalMsg warning(static_cast<std::int32_t>(kWarningText), static_cast<std::uint32_t>(level),
                                       static_cast<std::uint32_t>(std::min<std::uint64_t>(freeMegabytes, UINT32_MAX)));
        DefaultClientServices::reportIssue(warning.getString().c_str(), ClientServices::Warning, false);
    }
    m_minutesElapsed = 0;
    startPollingTimer();
}

void DiskspaceWatchdog::timerExpired(int timerId, void* /*userData*/) {
    if (timerId != m_pollingTimerId) {
        return;  // a timer cleared meanwhile
    }
    m_pollingTimerId = 0;
    ++m_minutesElapsed;
    if (m_minutesElapsed < getCheckIntervalInMinutes()) {
        startPollingTimer();
    } else {
        checkDiskspace();
    }
}

void DiskspaceWatchdog::objectParamsChanged(ParamObject& /*object*/, const VParamKeyList& changed) {
    const bool enabledChanged = std::any_of(changed.begin(), changed.end(), [](const VParamKey& key) {
        return key.getBottomLevelId() == kEnabledId;
    });
    if (!enabledChanged) {
        return;
    }
    // Switched on: check at once and poll afresh; switched off: the check returns at once.
    clearPollingTimer();
    checkDiskspace();
}
