#include "Utils/Model/Tasks/ConditionalTask.h"

#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Services/ClientServices.h"

ConditionalTask::ConditionalTask(const char16_t* question, int questionType, int expectedAnswer, int defaultButton)
    : Task(0, true, true),
      m_question(question != nullptr ? InternationalString(question) : InternationalString()),
      m_questionType(questionType),
      m_expectedAnswer(expectedAnswer),
      m_defaultButton(defaultButton) {}

ConditionalTask::ConditionalTask(std::uint32_t questionId, int questionType, int expectedAnswer, int defaultButton)
    : ConditionalTask(loadStringFromResourceId(static_cast<std::int32_t>(questionId)).c_str(), questionType,
                      expectedAnswer, defaultButton) {}

void ConditionalTask::execute() {
    begin();
    m_asking = true;
    const int answer = getClientServices().askQuestion(m_question.c_str(), m_questionType, m_defaultButton);
    m_asking = false;
    // A task cancelled while the question was shown is complete already and stays so.
    complete(answer == m_expectedAnswer);
}

void ConditionalTask::cancel() {
    if (m_asking) {
        getClientServices().cancelMessage(m_question.c_str());
    }
    Task::cancel();
}
