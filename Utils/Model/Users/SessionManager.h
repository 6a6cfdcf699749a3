#pragma once

#include "Utils/Model/Users/ListenerList.h"
#include "Utils/Model/Users/SessionTypes.h"
#include "Utils/Model/CoreUtils/Timers/TimerListener.h"
#include "Utils/Model/CoreUtils/VSingleton.h"
#include "Utils/Model/Services/ClientServices.h"
#include "Utils/Model/Services/DefaultClientServices.h"
#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class RelativeTimerService;

class BoolParamInfo;
class SessionManagerListener;
class SystemSession;
class UserAccount;
class UserSession;

// Owns the sessions: one default session and any additional secure sessions. Logs users
// on and off, keeps one administrator at a time among several sessions, logs idle users
// off and closes idle sessions. Runs on the UI thread.
class SessionManager : public VSingleton<SessionManager>,
                       public TimerListener,
                       public SessionClientServicesSource {
    friend class VSingleton<SessionManager>;

public:
    static constexpr std::uint16_t optionsId = 42018;  // UserAccountOptionsInfo::branchId
    static constexpr std::uint16_t autoLogoffEnabledId = 42019;
    static constexpr std::int64_t inactivityPeriodMs = 60000;

    ~SessionManager() override;
    SessionManager(const SessionManager&) = delete;
    SessionManager& operator=(const SessionManager&) = delete;

    // Closes every session and destroys the instance (program end, and between tests).
    static void shutDown() { destroy(); }

    // How the inactivity timer is run (null: the timer manager). Set before first use.
    static void setTimerService(std::shared_ptr<RelativeTimerService> timers);

    void initialize(bool requireSecureSessions, int kind);
    UserSession* createDefaultSession(ClientServices& clientServices);
    UserSession* createUserSession(ClientServices& clientServices);
    void closeUserSession(UserSession& session);
    void closeAllSessions();

    UserSession& getDefaultSession() const;
    std::vector<UserSession*> getAllSessions() const;
    int getMaxSessionAccessLevel() const;
    UserSession* findOtherAdminOrGreaterSession(const UserSession& session) const;
    bool areSecureSessionsRequired() const { return m_requireSecureSessions; }
    bool isAutoLogoffEnabled() const;

    bool logonSession(UserSession& session, const UserAccount& account, bool forceOthersOff);
    void logoffSession(UserSession& session, int reason);
    void onFailedLogonAttempts(UserSession& session, int attempts);

    void addListener(SessionManagerListener& listener);
    void removeListener(SessionManagerListener& listener);

    void timerExpired(int timerId, void* userData) override;

    ClientServices* getDefaultSessionClientServices() override;
    std::vector<ClientServices*> getAllSessionClientServices() override;

private:
    SessionManager();

    void changeLoggedOnUser(UserSession& session, int uniqueId, int reason);
    void calcuateMaxSessionAccessLevel();
    void retireDefaultSession();
    void handleInactivity(UserSession& session);
    void startTimer();
    void notifyListeners(const std::function<void(SessionManagerListener&)>& notify);
    static void tellSessionClosed(UserSession& session);
    static bool isLogonRunning(const UserSession& session);
    // Deletes a closed session, or keeps it until its running logon dialogue returns.
    void dispose(std::unique_ptr<UserSession> session);
    void deleteClosedSessions();

    NullClientServices m_nullClientServices;
    std::unique_ptr<SystemSession> m_pSystemSession;
    std::unique_ptr<UserSession> m_pOwnedDefaultSession;
    UserSession* m_pDefaultSession = nullptr;
    std::vector<std::unique_ptr<UserSession>> m_sessions;
    std::vector<std::unique_ptr<UserSession>> m_closedDuringLogon;  // no longer listed anywhere
    ListenerList<SessionManagerListener> m_listeners;
    std::shared_ptr<RelativeTimerService> m_timers;
    int m_timerId = 0;
    int m_maxSessionAccessLevel = 0;
    int m_kind = 1;
    bool m_requireSecureSessions = false;
};
