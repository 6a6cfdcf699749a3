#pragma once

#include "Utils/Model/Users/SessionTypes.h"

class UserSession;

// Hears what happens to one session.
class UserSessionListener {
public:
    virtual ~UserSessionListener() = default;

    virtual void accessLevelChanged(UserSession& session, const char16_t* previousUserId, int previousLevel,
                                    AccessLevelChange::Reason reason) = 0;
    virtual void inactivityWarning(UserSession& /*session*/, InactivityWarning::Type /*type*/, int /*minutesLeft*/) {}
    virtual void userSessionClosed(UserSession& /*session*/) {}
    virtual void onFailedAttempts(UserSession& /*session*/, int /*attempts*/) {}

protected:
    UserSessionListener() = default;
    UserSessionListener(const UserSessionListener&) {}
    UserSessionListener& operator=(const UserSessionListener&) { return *this; }
};

// Hears sessions open and close and the highest access level among them change.
class SessionManagerListener {
public:
    virtual ~SessionManagerListener() = default;

    virtual void sessionOpened(UserSession& session) = 0;
    virtual void sessionClosed(UserSession& session) = 0;
    virtual void maxSessionAccessLevelChanged(int /*newLevel*/) {}

protected:
    SessionManagerListener() = default;
    SessionManagerListener(const SessionManagerListener&) {}
    SessionManagerListener& operator=(const SessionManagerListener&) { return *this; }
};
