#include "Utils/Model/AppSettings/AppSettingsPersister.h"

#include "Utils/Model/AppSettings/VParamChangeSubscriber.h"
#include "Utils/Model/Base/VAssert.h"

AppSettingsPersister::AppSettingsPersister(std::function<bool()> save, std::shared_ptr<RelativeTimerService> timer)
    : m_save(std::move(save)), m_timer(std::move(timer)) {}

AppSettingsPersister::~AppSettingsPersister() {
    // The owner saves what is waiting before it lets the persister go: anything still
    // waiting now is lost, and is reported as such.
    if (m_timerId != 0) {
        VAssertDoAssertion(u"AppSettingsPersister::~AppSettingsPersister", __LINE__, "m_timerId == 0");
        m_timer->stop(m_timerId);
        m_timerId = 0;
    }
    if (m_haveSettingsChanged) {
        VAssertDoAssertion(u"AppSettingsPersister::~AppSettingsPersister", __LINE__, "!m_haveSettingsChanged");
    }
    if (m_haveSettingsChangedSinceTimerStarted) {
        VAssertDoAssertion(u"AppSettingsPersister::~AppSettingsPersister", __LINE__,
                           "!m_haveSettingsChangedSinceTimerStarted");
    }
    if (m_isIgnoringSettingChanges) {
        VAssertDoAssertion(u"AppSettingsPersister::~AppSettingsPersister", __LINE__, "!m_isIgnoringSettingChanges");
    }
}

void AppSettingsPersister::listenForChangesToSettings(AbstractParam& param) {
    AddVParamChangeListeners subscriber(*this, this);
    param.accept(subscriber);
}

void AppSettingsPersister::stopListeningToSettings(AbstractParam& param) {
    RemoveVParamChangeListeners subscriber(*this, this);
    param.accept(subscriber);
}

void AppSettingsPersister::paramChanged(VParam& /*param*/) { respondToChange(); }

void AppSettingsPersister::objectParamsChanged(ParamObject& /*object*/, const VParamKeyList& /*keys*/) {
    respondToChange();
}

void AppSettingsPersister::startTimer() {
    if (m_timerId != 0) {
        VAssertDoAssertion(u"AppSettingsPersister::startTimer", __LINE__, "m_timerId == 0");
        return;
    }
    m_timerId = m_timer->start(*this, kSaveDelayMilliseconds);
}

void AppSettingsPersister::respondToChange() {
    if (m_isIgnoringSettingChanges) {
        return;
    }
    if (!m_haveSettingsChanged) {
        if (m_haveSettingsChangedSinceTimerStarted) {
            VAssertDoAssertion(u"AppSettingsPersister::respondToChange", __LINE__, "!m_haveSettingsChangedSinceTimerStarted");
        }
        m_haveSettingsChanged = true;
        startTimer();
        return;
    }
    if (m_timerId == 0) {
        // A failed save left the change waiting without a timer: start one.
        startTimer();
        return;
    }
    m_haveSettingsChangedSinceTimerStarted = true;
}

bool AppSettingsPersister::persist() {
    m_haveSettingsChangedSinceTimerStarted = false;
    if (m_save()) {
        m_haveSettingsChanged = false;
        return true;
    }
    // Not saved: the change stays waiting and the next quiet period tries again.
    startTimer();
    return false;
}

void AppSettingsPersister::timerExpired(int timerId, void* /*userData*/) {
    if (timerId != m_timerId) {
        return;  // a timer stopped meanwhile
    }
    m_timerId = 0;
    if (m_haveSettingsChangedSinceTimerStarted) {
        m_haveSettingsChangedSinceTimerStarted = false;
        startTimer();
        return;
    }
    if (!m_haveSettingsChanged) {
        VAssertDoAssertion(u"AppSettingsPersister::timerExpired", __LINE__, "m_haveSettingsChanged");
        return;
    }
    persist();
}

bool AppSettingsPersister::saveSettingChanges() {
    if (!m_haveSettingsChanged) {
        return true;
    }
    if (m_timerId != 0) {
        m_timer->stop(m_timerId);
        m_timerId = 0;
    }
    return persist();
}
