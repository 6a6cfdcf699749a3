#include "Utils/Model/Users/SessionManager.h"

#include "Utils/Model/Users/SecureUserSession.h"
#include "Utils/Model/Users/UserAccount.h"
#include "Utils/Model/Users/UserAccountOptionsInfo.h"
#include "Utils/Model/Users/UserManager.h"
#include "Utils/Model/Users/UserSession.h"
#include "Utils/Model/Users/UserSessionListener.h"
#include "Utils/Model/AppSettings/AppSettingsScope.h"
#include "Utils/Model/AppSettings/AppSettingsTree.h"
#include "Utils/Model/CoreUtils/Timers/RelativeTimerService.h"
#include "Utils/Model/Services/AppSettingsManager.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Security/AccessLevelManager.h"
#include "Utils/Model/Security/AccessLevels.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/BoolParamInfo.h"

#include <algorithm>
#include <mutex>
#include <optional>

namespace {

std::mutex& timerServiceLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<RelativeTimerService>& configuredTimerService() {
    static std::shared_ptr<RelativeTimerService> timers;
    return timers;
}

std::shared_ptr<RelativeTimerService> timerServiceInUse() {
    std::lock_guard<std::mutex> guard(timerServiceLock());
    const std::shared_ptr<RelativeTimerService>& timers = configuredTimerService();
    return timers != nullptr ? timers : std::make_shared<TimerManagerTimerService>();
}

}  // namespace

void SessionManager::setTimerService(std::shared_ptr<RelativeTimerService> timers) {
    std::lock_guard<std::mutex> guard(timerServiceLock());
    configuredTimerService() = std::move(timers);
}

SessionManager::SessionManager()
    : m_pSystemSession(std::make_unique<SystemSession>(m_nullClientServices)),
      m_pDefaultSession(m_pSystemSession.get()),
      m_timers(timerServiceInUse()) {
    // The settings tree keeps the description for the life of the process.
    static const BoolParamInfo autoLogoffInfo(autoLogoffEnabledId, true, 0, 0, u"AutoLogoffEnabled", false, false);
    AppSettingsManager& settings = AppModelServices::getAppSettingsManager();
    if (settings.getParam(VParamKey{optionsId, autoLogoffEnabledId}) == nullptr) {
        // The branch "UserAccounts" lives in this program's own settings file.
        auto* tree = dynamic_cast<AppSettingsTree*>(&settings);
        if (tree != nullptr && tree->getParamInfoByKey(VParamKey(optionsId)) == nullptr) {
            tree->addAppSetting(std::make_unique<UserAccountOptionsInfo>(), AppSettings::AppSpecificScope);
        }
        settings.addChildAppSetting(autoLogoffInfo, VParamKey(optionsId), AppSettings::UseParentScope);
    }
    DefaultClientServices::setSessions(*this);
    startTimer();
}

SessionManager::~SessionManager() {
    closeAllSessions();
    DefaultClientServices::clearSessions();
    if (!m_listeners.empty()) {
        VAssertDoAssertion(u"SessionManager::~SessionManager", __LINE__, "m_listeners.empty()");
    }
}

void SessionManager::startTimer() {
    if (m_timerId != 0) {
        VAssertDoAssertion(u"SessionManager::startTimer", __LINE__, "m_timerId == 0");
        return;
    }
    m_timerId = m_timers->start(*this, inactivityPeriodMs);
}

bool SessionManager::isAutoLogoffEnabled() const {
    const auto* pAutoLogoffEnabled = dynamic_cast<const BoolParam*>(
        AppModelServices::getAppSettingsManager().getParam(VParamKey{optionsId, autoLogoffEnabledId}));
    if (pAutoLogoffEnabled == nullptr) {
        VAssertDoAssertion(u"SessionManager::isAutoLogoffEnabled", __LINE__, "pAutoLogoffEnabled != NULL");
        return false;
    }
    return pAutoLogoffEnabled->getValue();
}

void SessionManager::initialize(bool requireSecureSessions, int kind) {
    if (!m_sessions.empty()) {
        VAssertDoAssertion(u"SessionManager::initialize", __LINE__, "m_sessions.empty()");
    }
    m_requireSecureSessions = requireSecureSessions;
    m_kind = kind;
}

void SessionManager::notifyListeners(const std::function<void(SessionManagerListener&)>& notify) {
    m_listeners.notify(notify, u"SessionManager::notifyListeners", __LINE__);
}

void SessionManager::tellSessionClosed(UserSession& session) {
    session.notifyListeners([&](UserSessionListener& l) { l.userSessionClosed(session); });
}

void SessionManager::retireDefaultSession() {
    if (m_pDefaultSession == m_pSystemSession.get()) {
        return;
    }
    UserSession& old = *m_pDefaultSession;
    tellSessionClosed(old);
    notifyListeners([&](SessionManagerListener& l) { l.sessionClosed(old); });
    m_pDefaultSession = m_pSystemSession.get();
    dispose(std::move(m_pOwnedDefaultSession));
}

UserSession* SessionManager::createDefaultSession(ClientServices& clientServices) {
    deleteClosedSessions();
    retireDefaultSession();
    if (m_kind >= 2) {
        m_pOwnedDefaultSession = std::make_unique<SystemSession>(clientServices);
    } else if (m_requireSecureSessions) {
        if (UserManager::getReference().getNooneAccount() == nullptr) {
            VAssertDoAssertion(u"SessionManager::createDefaultSession", __LINE__, "pNoOne != NULL");
        }
        m_pOwnedDefaultSession = std::make_unique<SecureUserSession>(clientServices, UserAccount::NooneUniqueId);
    } else {
        m_pOwnedDefaultSession = std::make_unique<AnonymousUserSession>(clientServices);
    }
    m_pDefaultSession = m_pOwnedDefaultSession.get();
    UserSession& created = *m_pDefaultSession;
    notifyListeners([&](SessionManagerListener& l) { l.sessionOpened(created); });
    calcuateMaxSessionAccessLevel();
    return &created;
}

UserSession* SessionManager::createUserSession(ClientServices& clientServices) {
    deleteClosedSessions();
    if (!m_requireSecureSessions) {
        VAssertDoAssertion(u"SessionManager::createUserSession", __LINE__, "m_requireSecureSessions");
        return nullptr;
    }
    if (UserManager::getReference().getNooneAccount() == nullptr) {
        return nullptr;
    }
    m_sessions.push_back(std::make_unique<SecureUserSession>(clientServices, UserAccount::NooneUniqueId));
    UserSession& created = *m_sessions.back();
    notifyListeners([&](SessionManagerListener& l) { l.sessionOpened(created); });
    calcuateMaxSessionAccessLevel();
    return &created;
}

void SessionManager::closeUserSession(UserSession& session) {
    const auto it = std::find_if(m_sessions.begin(), m_sessions.end(),
                                 [&](const auto& owned) { return owned.get() == &session; });
    if (it == m_sessions.end()) {
        VAssertDoAssertion(u"SessionManager::closeUserSession", __LINE__, "it != m_sessions.end()");
        return;
    }
    std::unique_ptr<UserSession> closing = std::move(*it);
    m_sessions.erase(it);
    tellSessionClosed(*closing);
    notifyListeners([&](SessionManagerListener& l) { l.sessionClosed(*closing); });
    calcuateMaxSessionAccessLevel();
    dispose(std::move(closing));
}

void SessionManager::closeAllSessions() {
    if (m_timerId != 0) {
        m_timers->stop(m_timerId);
        m_timerId = 0;
    }
    while (!m_sessions.empty()) {
        closeUserSession(*m_sessions.front());
    }
    retireDefaultSession();
}

UserSession& SessionManager::getDefaultSession() const {
    if (m_pDefaultSession == nullptr) {
        VAssertDoAssertion(u"SessionManager::getDefaultSession", __LINE__, "m_pDefaultSession != NULL");
        return *m_pSystemSession;
    }
    return *m_pDefaultSession;
}

std::vector<UserSession*> SessionManager::getAllSessions() const {
    std::vector<UserSession*> sessions;
    for (const auto& session : m_sessions) {
        sessions.push_back(session.get());
    }
    if (m_pDefaultSession != m_pSystemSession.get()) {
        sessions.push_back(m_pDefaultSession);
    }
    return sessions;
}

int SessionManager::getMaxSessionAccessLevel() const {
    int highest = 0;
    for (const UserSession* session : getAllSessions()) {
        highest = std::max(highest, session->getCurrentAccessLevel());
    }
    return highest;
}

UserSession* SessionManager::findOtherAdminOrGreaterSession(const UserSession& session) const {
    for (const auto& other : m_sessions) {
        if (other.get() != &session && other->getCurrentAccessLevel() > AccessLevels::User) {
            return other.get();
        }
    }
    return nullptr;
}

bool SessionManager::logonSession(UserSession& session, const UserAccount& account, bool forceOthersOff) {
    const std::optional<int> uniqueId = UserManager::getReference().getUniqueIdOf(account);
    if (!uniqueId) {
        VAssertDoAssertion(u"SessionManager::logonSession", __LINE__, "uniqueId.has_value()");
        return false;
    }
    if (m_sessions.size() >= 2 && account.getAccessLevel() > AccessLevels::User) {
        if (UserSession* other = findOtherAdminOrGreaterSession(session)) {
            if (!forceOthersOff) {
                return false;
            }
            logoffSession(*other, AccessLevelChange::ForcedLogoff);
        }
    }
    changeLoggedOnUser(session, *uniqueId, AccessLevelChange::Logon);
    return true;
}

void SessionManager::logoffSession(UserSession& session, int reason) {
    // A logoff never fails open: the session goes to the no-one account's number even while
    // that account is missing, and is at no access at all until it is back.
    if (UserManager::getReference().getNooneAccount() == nullptr) {
        VAssertDoAssertion(u"SessionManager::logoffSession", __LINE__, "pUser != NULL");
    }
    changeLoggedOnUser(session, UserAccount::NooneUniqueId, reason);
}

void SessionManager::changeLoggedOnUser(UserSession& session, int uniqueId, int reason) {
    if (session.isActingFor(uniqueId)) {
        return;
    }
    const InternationalString previousId = session.getUserId();
    const int previousLevel = session.getCurrentAccessLevel();
    session.actFor(uniqueId);
    session.notifyListeners([&](UserSessionListener& l) {
        l.accessLevelChanged(session, previousId.c_str(), previousLevel, static_cast<AccessLevelChange::Reason>(reason));
    });
    calcuateMaxSessionAccessLevel();
}

void SessionManager::calcuateMaxSessionAccessLevel() {
    const int highest = getMaxSessionAccessLevel();
    if (highest != m_maxSessionAccessLevel) {
        m_maxSessionAccessLevel = highest;
        notifyListeners([&](SessionManagerListener& l) { l.maxSessionAccessLevelChanged(highest); });
    }
}

void SessionManager::onFailedLogonAttempts(UserSession& session, int attempts) {
    session.notifyListeners([&](UserSessionListener& l) { l.onFailedAttempts(session, attempts); });
}

void SessionManager::addListener(SessionManagerListener& listener) {
    m_listeners.add(listener, u"SessionManager::addListener", __LINE__);
}

void SessionManager::removeListener(SessionManagerListener& listener) {
    m_listeners.remove(listener, u"SessionManager::removeListener", __LINE__);
}

void SessionManager::timerExpired(int timerId, void* /*userData*/) {
    if (m_timerId != timerId) {
        VAssertDoAssertion(u"SessionManager::timerExpired", __LINE__, "m_timerId == timerId");
    }
    m_timerId = 0;
    deleteClosedSessions();
    const std::vector<UserSession*> sessions = getAllSessions();
    for (UserSession* pSession : sessions) {
        if (pSession == nullptr) {
            VAssertDoAssertion(u"SessionManager::timerExpired", __LINE__, "pSession != NULL");
            continue;
        }
        // A session closed earlier in this step is gone; only sessions still held are handled.
        const auto live = getAllSessions();
        if (std::find(live.begin(), live.end(), pSession) == live.end()) {
            continue;
        }
        handleInactivity(*pSession);
    }
    startTimer();
}

bool SessionManager::isLogonRunning(const UserSession& session) {
    const auto* secure = dynamic_cast<const SecureUserSession*>(&session);
    return secure != nullptr && secure->isLogonInProgress();
}

void SessionManager::dispose(std::unique_ptr<UserSession> session) {
    // The logon dialogue lets the user interface run, and whatever closed the session may
    // have run in it: the session lives on, unlisted, until its dialogue has returned.
    if (session != nullptr && isLogonRunning(*session)) {
        m_closedDuringLogon.push_back(std::move(session));
    }
}

void SessionManager::deleteClosedSessions() {
    std::erase_if(m_closedDuringLogon, [](const auto& session) { return !isLogonRunning(*session); });
}

void SessionManager::handleInactivity(UserSession& session) {
    // A user answering the logon dialogue is not idle; logging off or closing the session
    // then would also pull it away from under the dialogue, which still uses it.
    if (isLogonRunning(session)) {
        session.resetInactivity();
        return;
    }
    session.incrementInactiveMinutes();
    const int minutes = session.getInactiveMinutes();
    const int logoffTimeout = session.getLogoffInactivityTimeout();
    if (logoffTimeout != -1 && session.getCurrentAccessLevel() > AccessLevels::Basic) {
        if (minutes == logoffTimeout - 1) {
            session.notifyListeners(
                [&](UserSessionListener& l) { l.inactivityWarning(session, InactivityWarning::UserLogoff, 1); });
        } else if (minutes >= logoffTimeout) {
            session.logoff();
        }
    }
    const int sessionTimeout = session.getSessionInactivityTimeout();
    if (&session != m_pDefaultSession && sessionTimeout != -1) {
        if (minutes == sessionTimeout - 1) {
            session.notifyListeners(
                [&](UserSessionListener& l) { l.inactivityWarning(session, InactivityWarning::SessionClose, 1); });
        } else if (minutes >= sessionTimeout) {
            closeUserSession(session);
        }
    }
}

ClientServices* SessionManager::getDefaultSessionClientServices() { return &getDefaultSession().getClientServices(); }

std::vector<ClientServices*> SessionManager::getAllSessionClientServices() {
    std::vector<ClientServices*> services;
    for (UserSession* session : getAllSessions()) {
        services.push_back(&session->getClientServices());
    }
    return services;
}
