#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Services/ClientServices.h"
#include "Utils/Model/Tasks/tests/TaskSpineTestSupport.h"
#include "Utils/Model/Users/SessionManager.h"
#include "Utils/Model/Users/UserSession.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A task's children list, texts, issues and sessions.

namespace {

using Work = ProbeTask::Work;

class TaskTest : public TaskSpineFixture {};

std::vector<unsigned> delaysOf(const Task& parent) {
    std::vector<unsigned> delays;
    for (int i = 0; i < parent.getChildTaskCount(); ++i) {
        delays.push_back(parent.getDelayedTaskPtrAt(i).second);
    }
    return delays;
}

TEST_F(TaskTest, InsertedChildrenKeepTheirOrderAndOnlyTheFirstOfACallGetsTheDelay) {
    const auto parent = probe(u"P");
    const auto a = probe(u"A");
    const auto b = probe(u"B");
    const auto c = probe(u"C");
    const auto d = probe(u"D");
    parent->addTask(d, 50);
    parent->insertTasks(0, {a, b, c}, 500);

    EXPECT_EQ(delaysOf(*parent), (std::vector<unsigned>{500, 0, 0, 50}));
    EXPECT_EQ(parent->indexOf(*c), 2);
    EXPECT_EQ(parent->indexOf(d), 3);
    EXPECT_EQ(parent->indexOf(std::shared_ptr<Task>()), -1);
    EXPECT_EQ(parent->getTaskAt(1), b.get());
    EXPECT_EQ(b->getParent(), parent.get());
    EXPECT_EQ(b->getRootTaskSharedPtr(), parent);

    const auto e = probe(u"E");
    parent->replaceTask(3, e);  // takes over the delay of D
    EXPECT_EQ(delaysOf(*parent), (std::vector<unsigned>{500, 0, 0, 50}));
    EXPECT_EQ(d->getParent(), nullptr);
    EXPECT_EQ(parent->indexOf(*d), -1);

    parent->clearTasks();
    EXPECT_EQ(parent->getChildTaskCount(), 0);
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(TaskTest, RefusedInsertionsAreReportedAndLeaveTheListAsItWas) {
    const auto parent = probe(u"P");
    const auto child = probe(u"A");
    const auto other = probe(u"O");
    parent->addTask(child);
    taskManager().execute(parent);
    pumpOnce();  // the parent begins; its current child is at 0
    ASSERT_EQ(parent->getCurrentIndex(), 0);

    AssertionCapture assertions;
    parent->insertTask(0, probe(u"X"));  // at the current child
    parent->insertTask(5, probe(u"Y"));  // past the end
    parent->addTask(nullptr);
    parent->addTask(child);              // a child already
    parent->replaceTask(0, probe(u"Z"));  // the child it is running
    const auto twice = probe(u"T");
    parent->appendTasks({twice, probe(u"U"), twice});  // one task twice: none is taken
    EXPECT_EQ(assertions.count(), 6u);
    EXPECT_EQ(twice->getParent(), nullptr);
    EXPECT_EQ(parent->getChildTaskCount(), 1);

    other->addTask(parent);  // the parent becomes a child of its own
    assertions.clear();
    child->addTask(other);   // would make a loop
    other->addTask(parent);  // has a parent now
    EXPECT_EQ(assertions.count(), 2u);
    EXPECT_EQ(child->getChildTaskCount(), 0);
    EXPECT_EQ(other->getChildTaskCount(), 1);
    pumpAll();
}

TEST_F(TaskTest, AChildIsRemovedOnlyWhileNoChildRuns) {
    const auto parent = probe(u"P", Work::KeepRunning);
    const auto a = probe(u"A", Work::KeepRunning);
    const auto b = probe(u"B");
    parent->appendTasks({a, b});
    taskManager().execute(parent);
    pumpAll();
    ASSERT_TRUE(a->isInProgress());

    AssertionCapture assertions;
    parent->removeTask(1);
    parent->removeTask(7);
    EXPECT_EQ(assertions.count(), 2u);
    EXPECT_EQ(parent->getChildTaskCount(), 2);

    a->complete(true);
    pumpAll();  // B runs, then the parent's own work, which keeps it running
    parent->removeTask(0);
    EXPECT_EQ(parent->getChildTaskCount(), 1);
    EXPECT_EQ(a->getParent(), nullptr);
    parent->complete(true);
    pumpAll();
}

TEST_F(TaskTest, ErrorMessagesComeFromTheFirstChildThatRanElseFromTheState) {
    const auto strings = std::make_shared<MapStringTable>(std::initializer_list<MapStringTable::Entry>{
        {1064, u"'%s' not executed."}, {1065, u"%s failed."}, {1066, u"%s was cancelled."}});
    const ScopedStringTable scoped(strings);

    const auto send = probe(u"Send", Work::Fail);
    EXPECT_EQ(send->getErrorMsg(), u"'Send' not executed.");
    taskManager().execute(send);
    pumpAll();
    EXPECT_EQ(send->getErrorMsg(), u"Send failed.");

    const auto succeeded = probe(u"Ok");
    taskManager().execute(succeeded);
    pumpAll();
    EXPECT_EQ(succeeded->getErrorMsg(), u"");

    const auto cancelled = probe(u"Stop");
    cancelled->cancel();
    EXPECT_EQ(cancelled->getErrorMsg(), u"Stop was cancelled.");

    // A parent names its first child that ran and has a message; pending children are
    // passed over.
    const auto parent = probe(u"Parent");
    parent->appendTasks({probe(u"First"), probe(u"Second", Work::Fail), probe(u"Third")});
    taskManager().execute(parent);
    pumpAll();
    EXPECT_EQ(parent->getErrorMsg(), u"Second failed.");
}

TEST_F(TaskTest, TheNameComesFromTheLanguageTexts) {
    const ScopedStringTable scoped(std::make_shared<MapStringTable>(
        std::initializer_list<MapStringTable::Entry>{{4711, u"Read configuration"}}));
    EXPECT_EQ(Task(4711).getName(), u"Read configuration");
    EXPECT_EQ(Task().getName(), u"");
}

class RecordingClientServices : public NullClientServices {
public:
    using NullClientServices::reportIssue;
    void reportIssue(const char16_t* text, int kind, bool modal) override {
        issues.push_back(std::to_string(kind) + " " + InternationalString(text).toUtf8() + (modal ? " modal" : ""));
    }
    std::vector<std::string> issues;
};

class RecordingIssueHandler : public IssueHandler {
public:
    void reportIssue(int severity, const char16_t* message, const char16_t* context, bool flag) override {
        issues.push_back(std::to_string(severity) + " " + InternationalString(message).toUtf8() + " @" +
                         InternationalString(context).toUtf8() + (flag ? " flag" : ""));
    }
    std::vector<std::string> issues;
};

TEST_F(TaskTest, IssuesGoToTheNearestHandlerUpTheTreeAndARootShowsThemThroughItsSession) {
    RecordingClientServices client;
    AnonymousUserSession session(client);
    RecordingIssueHandler handler;
    ScopedLogCapture log(VLogger::getLogger(u"Task"), VLogger::Trace);

    const auto root = probe(u"Root");
    const auto middle = probe(u"Middle");
    const auto leaf = probe(u"Leaf");
    root->addTask(middle);
    middle->addTask(leaf);
    root->setUserSession(session);

    leaf->report(IssueHandler::Warning, u"low battery", u"Dev1", 0, 0, false, true);
    EXPECT_EQ(client.issues, (std::vector<std::string>{"1 low battery modal"}));  // the root's own handling

    middle->setIssueHandler(handler);
    leaf->report(IssueHandler::Error, u"no answer", u"Dev2");
    EXPECT_EQ(handler.issues, (std::vector<std::string>{"0 no answer @Dev2"}));
    EXPECT_EQ(&leaf->getClientServices(), &client);

    const std::vector<InternationalString> messages = log.getMessages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], u"ReportDialog: low battery");
    EXPECT_EQ(messages[1], u"low battery");  // the root's trace as issue handler
    EXPECT_EQ(messages[2], u"ReportDialog: no answer");
    EXPECT_EQ(log.getLines()[2].level, VLogger::Error);
    EXPECT_EQ(log.getLines()[0].level, VLogger::Warn);
}

TEST_F(TaskTest, WithoutASessionOfItsOwnATaskTreeUsesTheDefaultSession) {
    RecordingClientServices client;
    SessionManager::getReference().createDefaultSession(client);
    const auto root = probe(u"Root");
    const auto leaf = probe(u"Leaf");
    root->addTask(leaf);
    leaf->report(IssueHandler::Information, u"done");
    EXPECT_EQ(client.issues, (std::vector<std::string>{"2 done"}));
    SessionManager::shutDown();
}

TEST_F(TaskTest, DestroyingATaskThatStillHasListenersIsReported) {
    AssertionCapture assertions;
    TaskJournal other;
    {
        const auto task = std::make_shared<Task>();
        other.watch(task);
    }
    EXPECT_EQ(assertions.count(), 1u);
}

// A task kind that copies its prototype's settings.
class CopiedTask : public Task {
public:
    CopiedTask() = default;
    CopiedTask(const CopiedTask& other) = default;
};

TEST_F(TaskTest, ACopyTakesTheSettingsButNotTheStateListenersOrChildren) {
    RecordingIssueHandler handler;
    CopiedTask original;
    original.setName(u"Original");
    original.setIssueHandler(handler);
    original.setShowProgressContext(ProgressReporter::ShowInMonitoring);
    original.addTask(std::make_shared<Task>());
    original.abortTask();

    const CopiedTask copy(original);
    EXPECT_EQ(copy.getName(), u"Original");
    EXPECT_EQ(copy.showProgress(), ProgressReporter::ShowInMonitoring);
    EXPECT_EQ(copy.getProgressReportOptions(), ProgressReporter::DefaultProgressReportOptions);
    EXPECT_TRUE(copy.isPending());
    EXPECT_EQ(copy.getChildTaskCount(), 0);
    EXPECT_EQ(copy.getPercentComplete(), 0);
}

}  // namespace
