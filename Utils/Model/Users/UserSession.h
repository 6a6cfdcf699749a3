#pragma once

#include "Utils/Model/Users/ListenerList.h"
#include "Utils/Model/Users/SessionTypes.h"
#include "Utils/Model/Base/InternationalString.h"

#include <functional>
#include <vector>

class ClientServices;
class UserSessionListener;

// Who uses the program now and at which access level, with the client services through
// which the program talks to that user.
class UserSession {
public:
    virtual ~UserSession();
    UserSession(const UserSession&) = delete;
    UserSession& operator=(const UserSession&) = delete;

    virtual InternationalString getUserId() const = 0;
    virtual void setUserId(const char16_t* userId) = 0;
    virtual int getCurrentAccessLevel() const = 0;
    virtual bool isAtMaximumAccessLevel() const = 0;
    virtual bool logon(int requiredLevel) = 0;
    virtual void logoff() = 0;
    virtual bool allowPredefinedPIN(int level) const = 0;
    virtual int getLogoffInactivityTimeout() const { return -1; }
    virtual int getSessionInactivityTimeout() const { return -1; }
    // A session whose users log on acts for one account, known by the unique number the user
    // manager gave it: unlike a name, no edit changes it and no other account takes it over.
    // Sessions without accounts act for none and ignore the change.
    virtual bool isActingFor(int /*uniqueId*/) const { return false; }
    virtual void actFor(int /*uniqueId*/) {}

    ClientServices& getClientServices() const { return m_clientServices; }
    void addListener(UserSessionListener& listener);
    void removeListener(UserSessionListener& listener);
    void close();
    bool isDefaultSession() const;
    InternationalString getCurrentAccessLevelAsString() const;
    void resetInactivity() { m_inactiveMinutes = 0; }
    int getInactiveMinutes() const { return m_inactiveMinutes; }

protected:
    explicit UserSession(ClientServices& clientServices) : m_clientServices(clientServices) {}

private:
    friend class SessionManager;

    void incrementInactiveMinutes() { ++m_inactiveMinutes; }
    void notifyListeners(const std::function<void(UserSessionListener&)>& notify);

    ClientServices& m_clientServices;
    ListenerList<UserSessionListener> m_listeners;
    int m_inactiveMinutes = 0;
};

// No logon: everybody works at administrator level.
class AnonymousUserSession : public UserSession {
public:
    explicit AnonymousUserSession(ClientServices& clientServices) : UserSession(clientServices) {}

    InternationalString getUserId() const override { return {}; }
    void setUserId(const char16_t*) override {}
    int getCurrentAccessLevel() const override;
    bool isAtMaximumAccessLevel() const override { return true; }
    bool logon(int) override { return true; }
    void logoff() override {}
    bool allowPredefinedPIN(int) const override { return true; }
};

// The program itself: user "SYSTEM" at user level.
class SystemSession : public UserSession {
public:
    explicit SystemSession(ClientServices& clientServices) : UserSession(clientServices) {}

    InternationalString getUserId() const override { return InternationalString(u"SYSTEM"); }
    void setUserId(const char16_t*) override {}
    int getCurrentAccessLevel() const override;
    bool isAtMaximumAccessLevel() const override { return false; }
    bool logon(int) override { return true; }
    void logoff() override {}
    bool allowPredefinedPIN(int) const override { return true; }
};
