#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Services/ClientServices.h"
#include "Utils/Model/Tasks/Task.h"
#include "Utils/Model/Users/SessionManager.h"
#include "Utils/Model/Users/UserSession.h"

// What a task tells the user: its name, its issues and its error message, and the session
// through which it reaches the user.

namespace {

const std::shared_ptr<VLogger>& taskLogger() {
    static const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"Task");
    return logger;
}

VLogger::VLogLevel levelOfSeverity(int severity) {
    switch (severity) {
    case IssueHandler::Error:
        return VLogger::Error;
    case IssueHandler::Warning:
        return VLogger::Warn;
    case IssueHandler::Information:
        return VLogger::Info;
    default:
        return VLogger::Trace;
    }
}

// Texts of the task's state, with the task's name in place of %s.
constexpr std::int32_t notExecutedText = 1064;  // "'%s' not executed."
constexpr std::int32_t failedText = 1065;       // "%s failed."
constexpr std::int32_t cancelledText = 1066;    // "%s was cancelled."

InternationalString stateText(std::int32_t textId, const InternationalString& name) {
    const InternationalString format = loadStringFromResourceId(textId);
    return formatString(format, name);
}

}  // namespace

void Task::setName(const char16_t* name) { m_name = InternationalString(name); }

IssueHandler& Task::getIssueHandler() {
    if (m_pIssueHandler != nullptr) {
        return *m_pIssueHandler;
    }
    if (m_pParent != nullptr) {
        return m_pParent->getIssueHandler();
    }
    return *this;
}

void Task::report(int severity, const char16_t* message, const char16_t* context, unsigned /*value1*/,
                  unsigned /*value2*/, bool /*unused*/, bool flag) {
    const VLogger::VLogLevel level = levelOfSeverity(severity);
    if (taskLogger()->isEnabledFor(level)) {
        InternationalString text(u"ReportDialog: ");
        text += InternationalString(message);
        taskLogger()->logEvent(level, u"Task::report", __LINE__, text);
    }
    getIssueHandler().reportIssue(severity, message, context, flag);
}

void Task::report(int severity, unsigned messageId, const char16_t* context, unsigned value1, unsigned value2,
                  bool unused, bool flag) {
    const InternationalString message = loadStringFromResourceId(static_cast<std::int32_t>(messageId));
    report(severity, message.c_str(), context, value1, value2, unused, flag);
}

void Task::reportIssue(int severity, const char16_t* message, const char16_t* /*context*/, bool flag) {
    if (taskLogger()->isTraceEnabled()) {
        taskLogger()->logEvent(VLogger::Trace, u"Task::reportIssue", __LINE__, InternationalString(message));
    }
    getClientServices().reportIssue(message != nullptr ? message : u"", severity, flag);
}

void Task::setUserSession(UserSession& session) {
    if (m_pUserSession != nullptr) {
        VAssertDoAssertion(u"Task::setUserSession", __LINE__, "m_pUserSession == NULL");
    }
    m_pUserSession = &session;
}

UserSession& Task::getUserSession() const {
    if (m_pUserSession != nullptr) {
        return *m_pUserSession;
    }
    if (m_pParent != nullptr) {
        return m_pParent->getUserSession();
    }
    return SessionManager::getReference().getDefaultSession();
}

ClientServices& Task::getClientServices() const { return getUserSession().getClientServices(); }

InternationalString Task::getErrorMsg() const {
    for (const DelayedTask& entry : m_childTaskList) {
        if (entry.first == nullptr || entry.first->isPending()) {
            continue;
        }
        InternationalString message = entry.first->getErrorMsg();
        if (!message.empty()) {
            return message;
        }
    }
    switch (getState()) {
    case SUCCEEDED:
        return {};
    case PENDING:
        return stateText(notExecutedText, m_name);
    case FAILED:
        return stateText(failedText, m_name);
    case CANCELLED:
        return stateText(cancelledText, m_name);
    default:
        VAssertDoAssertion(u"Task::getErrorMsg", __LINE__, "false");
        return {};
    }
}
