#pragma once

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Tasks/Task.h"

#include <cstdint>

// Reports one issue (a message with a severity) through the task's issue handler when the
// task tree reaches it, then succeeds.
class ReportIssueTask : public Task {
public:
    // severity: IssueHandler::Severity. The context is accepted for the callers and not
    // kept; value is handed to Task::report, which does not use it; flag asks the issue
    // handler for a modal report.
    ReportIssueTask(int severity, const char16_t* message, const char16_t* context, unsigned value, unsigned nameId,
                    bool abortOnFail, bool flag);
    ReportIssueTask(int severity, std::uint32_t messageId, const char16_t* context, unsigned value, unsigned nameId,
                    bool abortOnFail, bool flag);

    void execute() override;
    // While the issue is being shown it is closed first.
    void cancel() override;

    int getSeverity() const { return m_severity; }
    const InternationalString& getMessage() const { return m_message; }

private:
    int m_severity;
    InternationalString m_message;
    unsigned m_value;
    bool m_reporting = false;
    bool m_flag;
};
