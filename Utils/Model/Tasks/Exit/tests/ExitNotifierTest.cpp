#include "Utils/Model/Tasks/Exit/ExitNotifier.h"

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Answers as told and writes each question into a shared log; an action may run while
// it is asked in the first pass.
class Vetoer : public ExitVetoer {
public:
    Vetoer(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}

    bool appIsAboutToClose(const ExitNotifier& /*notifier*/, bool force) override {
        m_log.push_back("about " + m_name + (force ? " forced" : ""));
        if (whileAsked) {
            whileAsked();
        }
        return agrees;
    }
    bool appIsClosing(const ExitNotifier& /*notifier*/) override {
        m_log.push_back("closing " + m_name);
        return agreesToClose;
    }

    bool agrees = true;
    bool agreesToClose = true;
    std::function<void()> whileAsked;

private:
    std::string m_name;
    Log& m_log;
};

// Only the second pass is its own.
class PlainVetoer : public ExitVetoer {
public:
    bool appIsClosing(const ExitNotifier& /*notifier*/) override { return true; }
};

class ExitNotifierTest : public ::testing::Test {
protected:
    ~ExitNotifierTest() override { ExitNotifier::destroy(); }

    ExitNotifier& notifier = ExitNotifier::getReference();
    Log log;
    Vetoer first{"first", log};
    Vetoer second{"second", log};
    Vetoer third{"third", log};
};

TEST_F(ExitNotifierTest, WithNoVetoerTheApplicationMayExit) {
    EXPECT_TRUE(notifier.isAppAbleToExit(false));
    PlainVetoer plain;
    notifier.addExitVetoer(plain);
    EXPECT_TRUE(notifier.isAppAbleToExit(false));  // the first pass agrees by default
}

TEST_F(ExitNotifierTest, BothPassesAskTheLastRegisteredFirst) {
    for (Vetoer* pVetoer : {&first, &second, &third}) {
        notifier.addExitVetoer(*pVetoer);
    }
    EXPECT_TRUE(notifier.isAppAbleToExit(false));
    EXPECT_EQ(log, (Log{"about third", "about second", "about first", "closing third", "closing second",
                        "closing first"}));
}

TEST_F(ExitNotifierTest, ARefusalEndsTheCallUnlessTheExitIsForced) {
    for (Vetoer* pVetoer : {&first, &second, &third}) {
        notifier.addExitVetoer(*pVetoer);
    }
    second.agrees = false;
    EXPECT_FALSE(notifier.isAppAbleToExit(false));
    EXPECT_EQ(log, (Log{"about third", "about second"}));

    log.clear();
    second.agrees = true;
    second.agreesToClose = false;
    EXPECT_FALSE(notifier.isAppAbleToExit(false));
    EXPECT_EQ(log, (Log{"about third", "about second", "about first", "closing third", "closing second"}));

    log.clear();
    second.agrees = false;
    EXPECT_TRUE(notifier.isAppAbleToExit(true));
    EXPECT_EQ(log, (Log{"about third forced", "about second forced", "about first forced", "closing third",
                        "closing second", "closing first"}));
}

TEST_F(ExitNotifierTest, AVetoerLeavingWhileAskedIsNotAskedAgainAndTheOthersStillAre) {
    for (Vetoer* pVetoer : {&first, &second, &third}) {
        notifier.addExitVetoer(*pVetoer);
    }
    second.whileAsked = [this] { notifier.removeExitVetoer(second); };
    EXPECT_TRUE(notifier.isAppAbleToExit(false));
    EXPECT_EQ(log, (Log{"about third", "about second", "about first", "closing third", "closing first"}));
}

TEST_F(ExitNotifierTest, ChangesDuringAPassShowFromTheNextPassOn) {
    notifier.addExitVetoer(first);
    notifier.addExitVetoer(third);
    // third, asked first, removes first (not asked then) and registers second, which
    // the closing pass asks.
    third.whileAsked = [this] {
        notifier.removeExitVetoer(first);
        notifier.addExitVetoer(second);
        third.whileAsked = nullptr;
    };
    EXPECT_TRUE(notifier.isAppAbleToExit(false));
    EXPECT_EQ(log, (Log{"about third", "closing second", "closing third"}));
}

TEST_F(ExitNotifierTest, ARepeatedRegistrationIsReportedAndLeavesTheOrder) {
    AssertionCapture assertions;
    ScopedLogCapture errors(VLogger::getLogger(u"AppModelServices"));
    notifier.addExitVetoer(first);
    notifier.addExitVetoer(second);
    notifier.addExitVetoer(first);
    ASSERT_EQ(assertions.count(), 1U);
    ASSERT_EQ(errors.getLines().size(), 1U);
    EXPECT_EQ(errors.getLines()[0].message.toUtf8(), "Exit vetoer registered twice: (anonymous namespace)::Vetoer");
    EXPECT_TRUE(notifier.isAppAbleToExit(false));
    EXPECT_EQ(log, (Log{"about second", "about first", "closing second", "closing first"}));

    log.clear();
    PlainVetoer stranger;
    notifier.removeExitVetoer(stranger);  // ignored
    notifier.removeExitVetoer(second);
    EXPECT_TRUE(notifier.isAppAbleToExit(false));
    EXPECT_EQ(log, (Log{"about first", "closing first"}));
}

}  // namespace
