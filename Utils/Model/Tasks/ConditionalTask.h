#pragma once

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Tasks/Task.h"

#include <cstdint>

// Asks the user a question and succeeds only when the answer is the expected one, so that
// the steps after it (which by default need it to succeed) run only when the user agrees.
// The question goes through the client services of the task's user session.
class ConditionalTask : public Task {
public:
    // questionType and the answers are those of the client services (ClientServices::
    // QuestionType, ClientServices::Answer); defaultButton names the default choice.
    ConditionalTask(const char16_t* question, int questionType, int expectedAnswer, int defaultButton);
    ConditionalTask(std::uint32_t questionId, int questionType, int expectedAnswer, int defaultButton);

    // Begins, asks and completes with the answer; returns when the user has answered.
    void execute() override;
    // While the question is shown it is closed first.
    void cancel() override;

    const InternationalString& getQuestion() const { return m_question; }

private:
    InternationalString m_question;
    int m_questionType;
    int m_expectedAnswer;
    int m_defaultButton;
    bool m_asking = false;
};
