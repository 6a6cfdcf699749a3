#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/SingletonManager.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/CoreUtils/VLogFilter.h"
#include "Utils/Model/CoreUtils/VLogManager.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/CoreUtils/VLoggerEvent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A fresh log manager for every test.
class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override { SingletonManager::cleanup(); }
    void TearDown() override { SingletonManager::cleanup(); }

    static std::shared_ptr<VLogger> logger(const char16_t* name) { return VLogger::getLogger(name); }
    static std::shared_ptr<VLogger> root() { return VLogManager::getReference().getRootLogger(); }
};

TEST_F(LoggerTest, MissingAncestorsAreCreatedTopDownWithTheRootsLevel) {
    root()->setLevel(VLogger::Warn);
    auto abc = logger(u"a.b.c");
    auto ab = logger(u"a.b");
    auto a = logger(u"a");
    EXPECT_EQ(ab, abc->getParent());
    EXPECT_EQ(a, ab->getParent());
    EXPECT_EQ(root(), a->getParent());
    for (const auto& l : {a, ab, abc}) {
        SCOPED_TRACE("logger " + l->getName().toUtf8());
        EXPECT_EQ(VLogger::Warn, l->getLogLevel());
        EXPECT_FALSE(l->isLevelSet());
    }
    EXPECT_EQ(u"a.b.c", abc->getName());
    EXPECT_EQ(abc, logger(u"a.b.c"));
}

TEST_F(LoggerTest, NamesAreCaseSensitiveAndDotsDecideTheParent) {
    EXPECT_NE(logger(u"Comms"), logger(u"comms"));
    EXPECT_EQ(logger(u"x"), logger(u"x.")->getParent());
    auto emptyNamed = logger(u".y")->getParent();
    EXPECT_EQ(u"", emptyNamed->getName());
    EXPECT_EQ(root(), emptyNamed->getParent());
    // "root" is an ordinary name in the table.
    EXPECT_NE(root(), logger(u"root"));
    EXPECT_EQ(root(), logger(u"root")->getParent());
    EXPECT_EQ(logger(u""), logger(nullptr));
}

TEST_F(LoggerTest, LevelsFlowDownAndStopAtLoggersWithTheirOwnLevel) {
    auto abc = logger(u"a.b.c");
    auto ab = logger(u"a.b");
    auto a = logger(u"a");
    a->setLevel(VLogger::Trace);
    EXPECT_EQ(VLogger::Trace, ab->getLogLevel());
    EXPECT_EQ(VLogger::Trace, abc->getLogLevel());

    ab->setLevel(VLogger::Error);
    a->setLevel(VLogger::Info);
    EXPECT_EQ(VLogger::Info, a->getLogLevel());
    EXPECT_EQ(VLogger::Error, ab->getLogLevel());
    EXPECT_EQ(VLogger::Error, abc->getLogLevel());
}

TEST_F(LoggerTest, SettingTheInheritedLevelDoesNotMakeItTheLoggersOwn) {
    auto child = logger(u"p.c");
    child->setLevel(VLogger::Error);  // equals the inherited level
    EXPECT_FALSE(child->isLevelSet());
    logger(u"p")->setLevel(VLogger::Trace);
    EXPECT_EQ(VLogger::Trace, child->getLogLevel());
}

class StandaloneLogger : public VLogger {
public:
    explicit StandaloneLogger(const char16_t* name) : VLogger(name) {}
};

TEST_F(LoggerTest, LevelChangeDropsDestroyedChildrenAndUpdatesTheRest) {
    auto parent = std::make_shared<StandaloneLogger>(u"parent");
    auto first = std::make_shared<StandaloneLogger>(u"parent.1");
    auto second = std::make_shared<StandaloneLogger>(u"parent.2");
    auto third = std::make_shared<StandaloneLogger>(u"parent.3");
    for (const auto& child : {first, second, third}) {
        child->setParent(parent);
    }
    first.reset();
    parent->setLevel(VLogger::Info);
    EXPECT_EQ(VLogger::Info, second->getLogLevel());
    EXPECT_EQ(VLogger::Info, third->getLogLevel());

    // Moving a child to another parent takes it off the first parent's list.
    auto other = std::make_shared<StandaloneLogger>(u"other");
    second->setParent(other);
    parent->setLevel(VLogger::Trace);
    EXPECT_EQ(VLogger::Error, second->getLogLevel());
    EXPECT_EQ(VLogger::Trace, third->getLogLevel());
}

TEST_F(LoggerTest, EventPassingItsLoggersLevelReachesEveryAncestorsAppenders) {
    ScopedLogCapture atRoot;  // the root stays at Error
    ScopedLogCapture atA(logger(u"a"));
    auto ab = logger(u"a.b");
    ab->setLevel(VLogger::Warn);
    ab->logImmutable(VLogger::Warn, u"F", 7, u"careful");
    ab->logImmutable(VLogger::Info, u"F", 8, u"dropped");

    ASSERT_EQ(1u, atRoot.getLines().size());
    const CapturedLogLine line = atRoot.getLines()[0];
    EXPECT_EQ(u"a.b", line.loggerName);
    EXPECT_EQ(VLogger::Warn, line.level);
    EXPECT_EQ(u"F", line.function);
    EXPECT_EQ(7, line.line);
    EXPECT_EQ(u"careful", line.message);
    EXPECT_THAT(atA.getMessages(), ElementsAre(u"careful"));
}

TEST_F(LoggerTest, OffPassesEveryLoggerAndAllIsNeverEnabledByDefault) {
    auto l = logger(u"quiet");
    l->setLevel(VLogger::Off);
    EXPECT_TRUE(l->isEnabledFor(VLogger::Off));
    EXPECT_FALSE(l->isErrorEnabled());
    EXPECT_TRUE(logger(u"loud")->isErrorEnabled());
    EXPECT_FALSE(logger(u"loud")->isWarnEnabled());
    EXPECT_FALSE(logger(u"loud")->isTraceEnabled());
}

TEST_F(LoggerTest, LogOperationsKeepTextLengthFunctionAndLine) {
    ScopedLogCapture capture(logger(u"texts"), VLogger::Trace);
    auto l = capture.getLogger();
    InternationalString copied(u"copied");
    l->logEvent(VLogger::Info, u"A::b", 1, copied);
    copied = u"changed afterwards";
    l->logVARGS(VLogger::Trace, u"A::c", 2, u"%s does not exist (%d)", InternationalString(u"x.xml"), 42);
    l->logImmutable(VLogger::Error, nullptr, 3, nullptr);
    EXPECT_THAT(capture.getMessages(), ElementsAre(u"copied", u"x.xml does not exist (42)", u""));
    EXPECT_EQ(u"", capture.getLines()[2].function);
}

TEST_F(LoggerTest, FormatThatDoesNotMatchItsValuesLogsAnEmptyMessageAndReportsIt) {
    ScopedLogCapture asserts(getAssertionLogger());
    ScopedLogCapture capture(logger(u"fmt"));
    capture.getLogger()->logVARGS(VLogger::Error, u"A::d", 4, u"%d items", u"many");
    EXPECT_THAT(capture.getMessages(), ElementsAre(u""));
    ASSERT_EQ(1u, asserts.getLines().size());
    EXPECT_EQ(u"VLogger::logVARGS", asserts.getLines()[0].function);
}

struct CountingFilter : VLogFilter {
    explicit CountingFilter(bool answer) : answer(answer) {}
    bool acceptEvent(const std::shared_ptr<VLoggerEvent>&) override {
        ++asked;
        return answer;
    }
    bool answer;
    int asked = 0;
};

TEST_F(LoggerTest, FirstRefusingFilterEndsTheAskingAndClosedAppendersWriteNothing) {
    auto l = logger(u"filtered");
    auto appender = std::make_shared<CaptureAppender>();
    auto refusing = std::make_shared<CountingFilter>(false);
    auto second = std::make_shared<CountingFilter>(true);
    appender->addFilter(refusing);
    appender->addFilter(second);
    l->addAppender(appender);
    l->logImmutable(VLogger::Error, u"F", 1, u"hidden");
    EXPECT_EQ(1, refusing->asked);
    EXPECT_EQ(0, second->asked);
    EXPECT_THAT(appender->getLines(), IsEmpty());

    auto closed = std::make_shared<CaptureAppender>();
    closed->addFilter(std::make_shared<CountingFilter>(true));
    closed->close();
    l->addAppender(closed);
    l->logImmutable(VLogger::Error, u"F", 2, u"hidden");
    EXPECT_TRUE(closed->isClosed());
    EXPECT_THAT(closed->getLines(), IsEmpty());
}

TEST_F(LoggerTest, LevelNamesReadIgnoringCaseAndUnknownNamesGiveErrorWithAReport) {
    EXPECT_EQ(VLogger::Warn, VLogger::getLevelFromName(u"warn"));
    EXPECT_EQ(VLogger::Warn, VLogger::getLevelFromName(u"WARN"));
    EXPECT_EQ(VLogger::Off, VLogger::getLevelFromName(u"Off"));
    EXPECT_EQ(VLogger::All, VLogger::getLevelFromName(u"all"));
    EXPECT_EQ(VLogger::Trace, VLogger::getLevelFromName(u"trace"));
    EXPECT_EQ(VLogger::Info, VLogger::getLevelFromName(u"Info"));

    ScopedLogCapture asserts(getAssertionLogger());
    EXPECT_EQ(VLogger::Error, VLogger::getLevelFromName(u"Warning"));
    EXPECT_EQ(VLogger::Error, VLogger::getLevelFromName(nullptr));
    ASSERT_EQ(2u, asserts.getLines().size());
    EXPECT_EQ(u"VLogger::getLevelFromName", asserts.getLines()[0].function);
    EXPECT_EQ(u"Assertion Failed [false]", asserts.getLines()[0].message);
}

TEST_F(LoggerTest, LevelNamesAndPrintNames) {
    struct Row {
        ORV::VLogLevel level;
        const char16_t* name;
        const char16_t* printName;
    };
    const Row rows[] = {
        {VLogger::Off, u"   ", u"   "},     {VLogger::Error, u"Error", u" ERR"}, {VLogger::Warn, u"Warn", u"WARN"},
        {VLogger::Info, u"Info", u"INFO"},  {VLogger::Trace, u"Trace", u" DBG"}, {VLogger::All, u"", u"    "},
        {static_cast<ORV::VLogLevel>(12345), u"", u"    "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "level " << static_cast<int>(row.level));
        EXPECT_EQ(std::u16string(row.name), VLogger::getLevelName(row.level));
        EXPECT_EQ(std::u16string(row.printName), VLogger::getLogPrintLevelName(row.level));
    }
}

TEST_F(LoggerTest, AssertionHandlerLogsItsTextOnVAssertAndReturns) {
    ScopedLogCapture asserts(getAssertionLogger());
    EXPECT_EQ(u"VAssert", asserts.getLogger()->getName());
    VAssertDoAssertion(u"F", 10, "x != 0");
    VAssertDoAssertion(u"F", 11, nullptr);
    VAssertDoAssertion(u"G", 12, "e", u"M");
    const auto lines = asserts.getLines();
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(u"Assertion Failed [x != 0]", lines[0].message);
    EXPECT_EQ(VLogger::Error, lines[0].level);
    EXPECT_EQ(u"F", lines[0].function);
    EXPECT_EQ(10, lines[0].line);
    EXPECT_EQ(u"Assertion Failed", lines[1].message);
    EXPECT_EQ(u"M [e]", lines[2].message);
}

TEST_F(LoggerTest, ThreadsLoggingCreatingAndSettingLevelsAtOnceNeitherDeadlockNorLoseEvents) {
    ScopedLogCapture capture(logger(u"t"), VLogger::Error);
    std::atomic<bool> stop{false};
    std::thread levels([&] {
        for (int i = 0; !stop; ++i) {
            logger(u"t")->setLevel(i % 2 == 0 ? VLogger::Error : VLogger::Warn);
        }
    });
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([w] {
            for (int i = 0; i < 200; ++i) {
                const InternationalString name = u"t.w" + InternationalString::fromAscii(std::to_string(w)) + u".n" +
                                                 InternationalString::fromAscii(std::to_string(i % 7));
                VLogger::getLogger(name.c_str())->logVARGS(VLogger::Error, u"worker", i, u"%d", i);
            }
        });
    }
    for (auto& worker : workers) {
        worker.join();
    }
    stop = true;
    levels.join();
    EXPECT_EQ(800u, capture.getLines().size());
}

// Looks a logger up while it writes, as an appender that reports through the log might.
class LookingUpAppender : public VLogAppender {
protected:
    void doAppend(const std::shared_ptr<VLoggerEvent>&) override {
        ++written;
        VLogger::getLogger(u"lookup.from.appender")->isErrorEnabled();
    }

public:
    std::atomic<int> written{0};
};

TEST_F(LoggerTest, AppendersMayLookUpLoggersWhileOtherThreadsCreateThem) {
    auto appender = std::make_shared<LookingUpAppender>();
    root()->addAppender(appender);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 100; ++i) {
                const InternationalString name = u"c" + InternationalString::fromAscii(std::to_string(t * 1000 + i));
                VLogger::getLogger(name.c_str())->logImmutable(VLogger::Error, u"F", i, u"x");
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(400, appender->written.load());
}

}  // namespace
