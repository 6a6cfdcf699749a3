#pragma once

// Receives the problems a task tree runs into. A task without a handler of its own uses its
// parent's, and a root task handles its issues itself by showing them to the user; a batch
// handler collects them to show them together at the end.
class IssueHandler {
public:
    // Severities, as the client services show them (error, warning, information icon).
    enum Severity : int { Error = 0, Warning = 1, Information = 2 };

    virtual ~IssueHandler() = default;

    // message and context may be null; the flag is passed on to the client services
    // (a modal report).
    virtual void reportIssue(int severity, const char16_t* message, const char16_t* context, bool flag) = 0;

protected:
    IssueHandler() = default;
    IssueHandler(const IssueHandler&) = default;
    IssueHandler& operator=(const IssueHandler&) = default;
};
