#include "Utils/Model/Tasks/ReportIssueTask.h"

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Tasks/BatchIssueHandler.h"
#include "Utils/Model/Tasks/tests/ClientServicesScript.h"
#include "Utils/Model/Tasks/tests/TaskRunFixture.h"

namespace {

using Shown = ClientServicesScript::Shown;

class ReportIssueTaskTest : public TaskRunFixture {
protected:
    void runToEnd(const std::shared_ptr<Task>& task) {
        taskManager().executeSync(task, 10);
        pumpUntil([&] { return task->isComplete() && !task->isExecuting(); });
    }

    ScriptedSession scripted;
};

TEST_F(ReportIssueTaskTest, RootTaskShowsItsIssueToTheUserAndSucceeds) {
    ScopedLogCapture log(VLogger::getLogger(u"Task"), VLogger::Warn);
    const auto task = std::make_shared<ReportIssueTask>(IssueHandler::Warning, u"Battery low", u"Panel 1", 7, 0, true, true);
    task->setUserSession(scripted.session);
    runToEnd(task);
    EXPECT_TRUE(task->wasSuccessful());
    EXPECT_EQ(scripted.user.issues, (std::vector<Shown>{{"Battery low", IssueHandler::Warning, 1}}));
    EXPECT_EQ(log.getMessages(), std::vector<InternationalString>{u"ReportDialog: Battery low"});
}

TEST_F(ReportIssueTaskTest, IssuesOfATreeGoToItsBatchHandlerInsteadOfTheUser) {
    ScopedStringTable strings(std::make_shared<MapStringTable>(
        MapStringTable{{598, InternationalString(u"Reason: ")}, {4711, InternationalString(u"Clock not set")}}));
    BatchIssueHandler batch;
    const auto parent = std::make_shared<Task>();
    parent->setUserSession(scripted.session);
    parent->setIssueHandler(batch);
    parent->addTask(std::make_shared<ReportIssueTask>(IssueHandler::Information, u"Done", nullptr, 0, 0, true, false));
    parent->addTask(std::make_shared<ReportIssueTask>(IssueHandler::Error, 4711u, nullptr, 0, 0, true, false));
    runToEnd(parent);

    EXPECT_TRUE(parent->wasSuccessful());
    EXPECT_TRUE(scripted.user.issues.empty());
    const BatchIssueHandler::Issues expected = {{IssueHandler::Error, InternationalString(u"Reason: Clock not set")},
                                                {IssueHandler::Information, InternationalString(u"Reason: Done")}};
    EXPECT_EQ(batch.getIssues(), expected);
}

TEST_F(ReportIssueTaskTest, CancelWhileReportingClosesTheMessage) {
    const auto task = std::make_shared<ReportIssueTask>(IssueHandler::Error, u"No reply", nullptr, 0, 0, true, true);
    task->setUserSession(scripted.session);
    scripted.user.whileShown = [&] { task->cancel(); };
    runToEnd(task);
    EXPECT_EQ(scripted.user.closed, std::vector<std::string>{"No reply"});
    EXPECT_TRUE(task->wasCancelledByUser());
}

}  // namespace
