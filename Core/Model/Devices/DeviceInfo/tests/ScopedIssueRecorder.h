#pragma once

#include "Utils/Model/Services/tests/RecordingClientServices.h"

// Issues reported to the user go to this recorder for the life of the object.
class ScopedIssueRecorder : public services_test::RecordingClientServices {
public:
    ScopedIssueRecorder() { DefaultClientServices::setSessions(*this); }
    ScopedIssueRecorder(const ScopedIssueRecorder&) = delete;
    ScopedIssueRecorder& operator=(const ScopedIssueRecorder&) = delete;
    ~ScopedIssueRecorder() override { DefaultClientServices::clearSessions(); }
};
