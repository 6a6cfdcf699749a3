#include "Utils/Model/Tasks/SynchronizedPulser.h"

#include "Utils/Model/CoreUtils/Timers/tests/TimerTestSupport.h"
#include "Utils/Model/Tasks/PulseListener.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <functional>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Records what it is told, as "on"/"off"; an optional action runs inside each call.
class RecordingPulseListener : public PulseListener {
public:
    void pulseStateChanged(SynchronizedPulser& pulser, bool on) override {
        EXPECT_EQ(pulser.isPulseOn(), on);
        states.push_back(on ? "on" : "off");
        if (onChange) {
            onChange();
        }
    }

    std::vector<std::string> states;
    std::function<void()> onChange;
};

class SynchronizedPulserTest : public TimerManagerFixture {
protected:
    // Moves the clock on and handles the timer that became due; the listener must then have
    // heard `expectedCalls` changes in all.
    void advanceTo(std::chrono::milliseconds by, const RecordingPulseListener& listener, std::size_t expectedCalls) {
        clock->advance(by);
        pumpUntil([&] { return listener.states.size() >= expectedCalls; });
        EXPECT_EQ(listener.states.size(), expectedCalls);
    }

    std::size_t pendingTimers() { return manager().getPendingCount(); }
};

using States = std::vector<std::string>;

TEST_F(SynchronizedPulserTest, OnePulseBlinksOnForItsOnTimeAndOffForItsOffTime) {
    SynchronizedPulser pulser;
    pulser.setPattern({{500, 500}});
    RecordingPulseListener listener;
    pulser.addPulseListener(listener);
    EXPECT_EQ(listener.states, States{"on"}) << "a new listener sees the state at once";

    clock->advance(499ms);
    settle();
    dispatcher->processPending();
    EXPECT_EQ(listener.states.size(), 1u) << "nothing changes before the on time has passed";

    advanceTo(1ms, listener, 2);
    advanceTo(500ms, listener, 3);
    advanceTo(500ms, listener, 4);
    EXPECT_EQ(listener.states, (States{"on", "off", "on", "off"}));
    EXPECT_EQ(pendingTimers(), 1u);
    pulser.removePulseListener(listener);
}

TEST_F(SynchronizedPulserTest, PatternRunsOnTimeOfOnePulseThenOffTimeOfTheNext) {
    SynchronizedPulser pulser;
    pulser.setPattern({{100, 200}, {300, 400}});
    RecordingPulseListener listener;
    pulser.addPulseListener(listener);

    advanceTo(100ms, listener, 2);  // on time of pulse 0 ends
    clock->advance(399ms);          // off time of pulse 1, not of pulse 0
    settle();
    dispatcher->processPending();
    EXPECT_EQ(listener.states.size(), 2u);
    advanceTo(1ms, listener, 3);
    advanceTo(300ms, listener, 4);  // on time of pulse 1
    advanceTo(200ms, listener, 5);  // wrapped: off time of pulse 0
    advanceTo(100ms, listener, 6);
    EXPECT_EQ(listener.states, (States{"on", "off", "on", "off", "on", "off"}));
    pulser.removePulseListener(listener);
}

TEST_F(SynchronizedPulserTest, DarkOrSteadyFirstPulseLightsOnceAndSetsNoTimer) {
    const std::vector<std::pair<const char*, Pulse>> cases = {
        {"dark", {0, 500}}, {"dark, negative", {-1, 500}}, {"steady", {300, 0}}, {"steady, negative", {300, -5}}};
    for (const auto& [name, pulse] : cases) {
        SCOPED_TRACE(name);
        SynchronizedPulser pulser;
        RecordingPulseListener listener;
        pulser.addPulseListener(listener);
        pulser.setPattern({pulse});
        EXPECT_EQ(listener.states, (States{"on", "on"})) << "once when added, once for the pattern";
        EXPECT_EQ(pendingTimers(), 0u);
        pulser.removePulseListener(listener);
    }
}

TEST_F(SynchronizedPulserTest, RunsOnlyWhileItHasListeners) {
    SynchronizedPulser pulser;
    pulser.setPattern({{500, 500}});
    EXPECT_EQ(pendingTimers(), 0u) << "no listener, no timer";

    RecordingPulseListener first;
    RecordingPulseListener second;
    pulser.addPulseListener(first);
    EXPECT_EQ(pendingTimers(), 1u);
    advanceTo(500ms, first, 2);

    pulser.addPulseListener(second);
    EXPECT_TRUE(second.states.empty()) << "a second listener does not restart the cycle";
    advanceTo(500ms, first, 3);
    EXPECT_EQ(first.states, (States{"on", "off", "on"}));
    EXPECT_EQ(second.states, States{"on"});

    pulser.removePulseListener(first);
    EXPECT_EQ(pendingTimers(), 1u);
    pulser.removePulseListener(second);
    EXPECT_EQ(pendingTimers(), 0u);
    EXPECT_TRUE(pulser.isPulseOn()) << "the pulse keeps its last value";

    RecordingPulseListener again;
    pulser.addPulseListener(again);
    EXPECT_EQ(again.states, States{"on"});
    EXPECT_EQ(pendingTimers(), 1u) << "the next first listener starts it again";
    pulser.removePulseListener(again);
}

TEST_F(SynchronizedPulserTest, SetStateStopsBlinkingLitAndRestartsWithThePulseOn) {
    SynchronizedPulser pulser;
    pulser.setPattern({{500, 500}});
    RecordingPulseListener listener;
    pulser.addPulseListener(listener);
    advanceTo(500ms, listener, 2);

    pulser.setState(false);
    EXPECT_EQ(listener.states, (States{"on", "off", "on"})) << "the indication stays lit";
    EXPECT_EQ(pendingTimers(), 0u);
    pulser.setState(false);
    EXPECT_EQ(listener.states.size(), 3u) << "no change, no call";

    pulser.setState(true);
    EXPECT_EQ(listener.states.size(), 4u);
    EXPECT_EQ(pendingTimers(), 1u);
    advanceTo(500ms, listener, 5);
    EXPECT_EQ(listener.states.back(), "off");
    pulser.removePulseListener(listener);
}

TEST_F(SynchronizedPulserTest, LastListenerLeavingDuringTheCallStopsTheNewTimer) {
    SynchronizedPulser pulser;
    pulser.setPattern({{500, 500}});
    RecordingPulseListener listener;
    RecordingPulseListener later;
    pulser.addPulseListener(listener);
    pulser.addPulseListener(later);
    listener.onChange = [&] {
        pulser.removePulseListener(later);
        pulser.removePulseListener(listener);
    };
    advanceTo(500ms, listener, 2);
    EXPECT_EQ(later.states, States{}) << "removed during the pass, so not told";
    EXPECT_EQ(pendingTimers(), 0u);
}

TEST_F(SynchronizedPulserTest, DarkPulseLaterInThePatternIsPassedOverWithoutAReport) {
    AssertionCapture asserts;
    SynchronizedPulser pulser;
    pulser.setPattern({{100, 100}, {0, 200}});
    RecordingPulseListener listener;
    pulser.addPulseListener(listener);
    advanceTo(100ms, listener, 2);   // off for pulse 1's off time
    advanceTo(200ms, listener, 3);   // on for pulse 1's on time, which is nothing
    advanceTo(1ms, listener, 4);     // off for pulse 0's off time
    advanceTo(100ms, listener, 5);
    EXPECT_EQ(listener.states, (States{"on", "off", "on", "off", "on"}));
    EXPECT_EQ(asserts.count(), 0u);
    pulser.removePulseListener(listener);
}

TEST_F(SynchronizedPulserTest, ListenerMisuseIsReportedAndChangesNothing) {
    AssertionCapture asserts;
    RecordingPulseListener listener;
    RecordingPulseListener stranger;
    {
        SynchronizedPulser pulser;
        pulser.setPattern({{500, 500}});
        pulser.addPulseListener(listener);
        pulser.addPulseListener(listener);
        pulser.removePulseListener(stranger);
        EXPECT_EQ(pendingTimers(), 1u);
        advanceTo(500ms, listener, 2);
        EXPECT_EQ(listener.states, (States{"on", "off"})) << "registered once, told once";
        EXPECT_EQ(stranger.states, States{});
    }
    EXPECT_EQ(asserts.reports(),
              (std::vector<std::string>{
                  "SynchronizedPulser::addPulseListener|Assertion Failed [std::find( m_listeners.begin(), "
                  "m_listeners.end(), &pl ) == m_listeners.end()]",
                  "SynchronizedPulser::removePulseListener|Assertion Failed [it != m_listeners.end()]",
                  "SynchronizedPulser::~SynchronizedPulser|Assertion Failed [m_listeners.empty()]"}));
    EXPECT_EQ(pendingTimers(), 0u) << "the destroyed pulser's timer is gone";
}

}  // namespace
