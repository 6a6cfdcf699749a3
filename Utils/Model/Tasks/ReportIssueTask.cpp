#include "Utils/Model/Tasks/ReportIssueTask.h"

#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Services/ClientServices.h"

ReportIssueTask::ReportIssueTask(int severity, const char16_t* message, const char16_t* /*context*/, unsigned value,
                                 unsigned nameId, bool abortOnFail, bool flag)
    : Task(static_cast<int>(nameId), abortOnFail, true),
      m_severity(severity),
      m_message(message != nullptr ? InternationalString(message) : InternationalString()),
      m_value(value),
      m_flag(flag) {}

ReportIssueTask::ReportIssueTask(int severity, std::uint32_t messageId, const char16_t* context, unsigned value,
                                 unsigned nameId, bool abortOnFail, bool flag)
    : ReportIssueTask(severity, loadStringFromResourceId(static_cast<std::int32_t>(messageId)).c_str(), context, value,
                      nameId, abortOnFail, flag) {}

void ReportIssueTask::execute() {
    begin();
    m_reporting = true;
    report(m_severity, m_message.c_str(), nullptr, m_value, 0, true, m_flag);
    m_reporting = false;
    complete(true);
}

void ReportIssueTask::cancel() {
    if (m_reporting) {
        getClientServices().cancelMessage(m_message.c_str());
    }
    Task::cancel();
}
