#pragma once

#include <functional>
#include <memory>

#include "Utils/Model/VParam/Objects/ParamObjectListener.h"
#include "Utils/Model/CoreUtils/Timers/RelativeTimerService.h"
#include "Utils/Model/CoreUtils/Timers/TimerListener.h"
#include "Utils/Model/VParam/VParam.h"

class AbstractParam;

// Hears every change of the settings tree and saves the tree once a full quiet period has
// passed after the last change: the first change starts the timer, later changes make it
// start again when it expires, so one save follows a burst of changes.
//
// A save that fails is not counted as done: the change stays waiting and the timer is
// started again, so the next quiet period tries once more.
class AppSettingsPersister : public VParamListener, public ParamObjectListener, public TimerListener {
public:
    static constexpr std::int64_t kSaveDelayMilliseconds = 10000;

    // save: writes the tree; true when everything was written.
    AppSettingsPersister(std::function<bool()> save, std::shared_ptr<RelativeTimerService> timer);
    ~AppSettingsPersister() override;
    AppSettingsPersister(const AppSettingsPersister&) = delete;
    AppSettingsPersister& operator=(const AppSettingsPersister&) = delete;

    // Attaches the persister to the parameter and everything below it.
    void listenForChangesToSettings(AbstractParam& param);
    // Detaches it again.
    void stopListeningToSettings(AbstractParam& param);
    // While true (loading), changes are not counted.
    void ignoreSettingChanges(bool ignore) { m_isIgnoringSettingChanges = ignore; }
    // Saves now when a change is waiting; true when nothing is left waiting.
    bool saveSettingChanges();

    bool haveSettingsChanged() const { return m_haveSettingsChanged; }
    bool isTimerRunning() const { return m_timerId != 0; }

    void paramChanged(VParam& param) override;
    void objectParamsChanged(ParamObject& object, const VParamKeyList& keys) override;
    void timerExpired(int timerId, void* userData) override;

private:
    void respondToChange();
    void startTimer();
    bool persist();

    std::function<bool()> m_save;
    std::shared_ptr<RelativeTimerService> m_timer;
    bool m_isIgnoringSettingChanges = false;
    bool m_haveSettingsChanged = false;
    bool m_haveSettingsChangedSinceTimerStarted = false;
    int m_timerId = 0;
};
