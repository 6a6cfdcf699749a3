#include "Utils/Model/Services/DefaultClientServices.h"

#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Services/ClientServices.h"

#include <atomic>

namespace {

std::atomic<SessionClientServicesSource*> s_sessions{nullptr};

// The client services of the built-in system session: one process-wide object that
// answers without a user, so reports made before the program's session exists are dropped.
ClientServices& systemSessionClientServices() {
    static NullClientServices* const services = new NullClientServices;  // lives through static destruction
    return *services;
}

ClientServices* defaultSessionClientServices() {
    SessionClientServicesSource* sessions = s_sessions.load();
    return sessions != nullptr ? sessions->getDefaultSessionClientServices() : &systemSessionClientServices();
}

std::vector<ClientServices*> allSessionClientServices() {
    SessionClientServicesSource* sessions = s_sessions.load();
    return sessions != nullptr ? sessions->getAllSessionClientServices()
                               : std::vector<ClientServices*>{&systemSessionClientServices()};
}

ClientServices* requireDefaultSession(const char16_t* function, int line) {
    ClientServices* services = defaultSessionClientServices();
    if (services == nullptr) {
        VAssertDoAssertion(function, line, "pDefaultSession != NULL");
    }
    return services;
}

}  // namespace

void DefaultClientServices::setSessions(SessionClientServicesSource& sessions) { s_sessions = &sessions; }
void DefaultClientServices::clearSessions() { s_sessions = nullptr; }

void DefaultClientServices::reportIssue(const char16_t* text, int kind, bool modal) {
    if (ClientServices* services = defaultSessionClientServices()) {
        services->reportIssue(text, kind, modal);
    }
}

void DefaultClientServices::reportIssue(std::uint32_t textNumber, int kind, bool modal) {
    const InternationalString text = loadStringFromResourceId(static_cast<std::int32_t>(textNumber));
    reportIssue(text.c_str(), kind, modal);
}

int DefaultClientServices::askQuestion(const char16_t* text, int type, int defaultAnswer) {
    ClientServices* services = requireDefaultSession(u"DefaultClientServices::askQuestion", __LINE__);
    return services != nullptr ? services->askQuestion(text, type, defaultAnswer) : ClientServices::Cancel;
}

int DefaultClientServices::askQuestion(std::uint32_t textNumber, int type, int defaultAnswer) {
    const InternationalString text = loadStringFromResourceId(static_cast<std::int32_t>(textNumber));
    return askQuestion(text.c_str(), type, defaultAnswer);
}

bool DefaultClientServices::requestInformation(AbstractParam& param, std::uint32_t captionId, std::uint32_t promptId) {
    ClientServices* services = requireDefaultSession(u"DefaultClientServices::requestInformation", __LINE__);
    return services != nullptr && services->requestInformation(param, captionId, promptId);
}

void DefaultClientServices::broadcastNotificationEvent(std::uint32_t id, std::uint32_t type, const char16_t* text) {
    for (ClientServices* services : allSessionClientServices()) {
        if (services != nullptr) {
            services->reportNotificationEvent(id, type, text);
        }
    }
}

void DefaultClientServices::broadcastRemoveNotificationEvent(std::uint32_t id) {
    for (ClientServices* services : allSessionClientServices()) {
        if (services != nullptr) {
            services->removeNotificationEvent(id);
        }
    }
}
