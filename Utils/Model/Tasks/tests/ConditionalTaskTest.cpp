#include "Utils/Model/Tasks/ConditionalTask.h"

#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Tasks/tests/ClientServicesScript.h"
#include "Utils/Model/Tasks/tests/TaskRunFixture.h"

namespace {

using Shown = ClientServicesScript::Shown;

class ConditionalTaskTest : public TaskRunFixture {
protected:
    std::shared_ptr<ConditionalTask> makeQuestion(int expectedAnswer) {
        auto task = std::make_shared<ConditionalTask>(u"Overwrite?", ClientServices::YesNo, expectedAnswer,
                                                      ClientServices::No);
        task->setUserSession(scripted.session);
        return task;
    }
    void runToEnd(const std::shared_ptr<Task>& task) {
        taskManager().executeSync(task, 10);
        pumpUntil([&] { return task->isComplete() && !task->isExecuting(); });
    }

    ScriptedSession scripted;
};

TEST_F(ConditionalTaskTest, SucceedsOnlyWithTheExpectedAnswer) {
    const std::vector<std::pair<int, int>> answersAndStates = {
        {ClientServices::Yes, Task::SUCCEEDED}, {ClientServices::No, Task::FAILED}, {ClientServices::Cancel, Task::FAILED}};
    for (const auto& [answer, state] : answersAndStates) {
        SCOPED_TRACE(answer);
        scripted.user.answer = answer;
        scripted.user.questions.clear();
        const auto task = makeQuestion(ClientServices::Yes);
        runToEnd(task);
        EXPECT_EQ(task->getState(), state);
        EXPECT_EQ(scripted.user.questions, (std::vector<Shown>{{"Overwrite?", ClientServices::YesNo, ClientServices::No}}));
    }
}

TEST_F(ConditionalTaskTest, CancelWhileAskingClosesTheQuestionAndTheLateAnswerChangesNothing) {
    const auto task = makeQuestion(ClientServices::Yes);
    scripted.user.answer = ClientServices::Yes;
    scripted.user.whileShown = [&] { task->cancel(); };
    TaskEventRecorder recorder(task);
    runToEnd(task);
    EXPECT_EQ(scripted.user.closed, std::vector<std::string>{"Overwrite?"});
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"began", "cancelled CANCELLED"}));

    scripted.user.closed.clear();
    task->cancel();
    EXPECT_TRUE(scripted.user.closed.empty()) << "no question is shown any more";
}

TEST_F(ConditionalTaskTest, RefusalStopsTheStepsAfterIt) {
    scripted.user.answer = ClientServices::No;
    const auto parent = std::make_shared<Task>();
    parent->setUserSession(scripted.session);
    const auto question = std::make_shared<ConditionalTask>(u"Go on?", ClientServices::YesNo, ClientServices::Yes,
                                                            ClientServices::Yes);
    const auto nextStep = std::make_shared<Task>();
    parent->addTask(question);
    parent->addTask(nextStep);
    runToEnd(parent);
    EXPECT_TRUE(question->didFail());
    EXPECT_TRUE(parent->didFail());
    EXPECT_TRUE(nextStep->isPending());
    EXPECT_EQ(scripted.user.questions.size(), 1u) << "the child asks through its parent's session";
}

TEST_F(ConditionalTaskTest, NumberedQuestionComesFromTheStringTable) {
    ScopedStringTable strings(std::make_shared<MapStringTable>(MapStringTable{{4711, InternationalString(u"Reset?")}}));
    const ConditionalTask task(4711u, ClientServices::OkCancel, ClientServices::Ok, ClientServices::Ok);
    EXPECT_EQ(task.getQuestion(), InternationalString(u"Reset?"));
}

}  // namespace
