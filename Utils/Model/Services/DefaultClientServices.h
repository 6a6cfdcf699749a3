#pragma once

#include <cstdint>
#include <vector>

class AbstractParam;
class ClientServices;

// What DefaultClientServices needs of the session manager: the client services of the
// default session and of every session. The session manager implements it and installs
// itself with DefaultClientServices::setSessions; until then the built-in system session
// stands in, whose client services answer without a user (NullClientServices).
class SessionClientServicesSource {
public:
    virtual ~SessionClientServicesSource() = default;
    // Null when there is no default session.
    virtual ClientServices* getDefaultSessionClientServices() = 0;
    // Every session's client services, in the session manager's order.
    virtual std::vector<ClientServices*> getAllSessionClientServices() = 0;

protected:
    SessionClientServicesSource() = default;
    SessionClientServicesSource(const SessionClientServicesSource&) = default;
    SessionClientServicesSource& operator=(const SessionClientServicesSource&) = default;
};

// Static routes to the user of the default session.
class DefaultClientServices {
public:
    static void setSessions(SessionClientServicesSource& sessions);
    static void clearSessions();

    // Dropped silently without a default session.
    static void reportIssue(const char16_t* text, int kind, bool modal);
    static void reportIssue(std::uint32_t textNumber, int kind, bool modal);
    // Need a default session: without one the broken precondition is reported and the
    // answer is Cancel (0) or false.
    static int askQuestion(const char16_t* text, int type, int defaultAnswer);
    static int askQuestion(std::uint32_t textNumber, int type, int defaultAnswer);
    static bool requestInformation(AbstractParam& param, std::uint32_t captionId, std::uint32_t promptId);
    // To the client services of every session.
    static void broadcastNotificationEvent(std::uint32_t id, std::uint32_t type, const char16_t* text);
    static void broadcastRemoveNotificationEvent(std::uint32_t id);

    DefaultClientServices() = delete;
};
