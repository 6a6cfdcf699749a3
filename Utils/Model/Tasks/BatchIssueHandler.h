#pragma once

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Tasks/IssueHandler.h"

#include <map>

// Collects the issues of a task tree instead of showing each at once, so that the owner
// can show them together when the tree has ended. Issues are kept by severity (errors
// first); those of equal severity keep the order in which they were reported.
class BatchIssueHandler : public IssueHandler {
public:
    using Issues = std::multimap<int, InternationalString>;

    BatchIssueHandler() = default;
    BatchIssueHandler(const BatchIssueHandler&) = default;
    BatchIssueHandler(BatchIssueHandler&&) = default;
    BatchIssueHandler& operator=(const BatchIssueHandler&) = default;
    BatchIssueHandler& operator=(BatchIssueHandler&&) = default;
    ~BatchIssueHandler() override = default;

    // Adds one line: the device it concerns (the context, in a column of its own) and the
    // reason (the message). The flag asks for a modal report, which has no meaning here.
    void reportIssue(int severity, const char16_t* message, const char16_t* context, bool flag) override;

    Issues getIssues() const { return m_issues; }

private:
    Issues m_issues;
};
