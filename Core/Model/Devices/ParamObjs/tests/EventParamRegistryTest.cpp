#include "Core/Model/Devices/ParamObjs/EventParamIds.h"
#include "Core/Model/Devices/ParamObjs/EventParamRegistry.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Each test starts from the registry as the program finds it.
class EventParamRegistryFixture : public ::testing::Test {
protected:
    EventParamRegistryFixture() { EventParamRegistry::destroy(); }
    ~EventParamRegistryFixture() override { EventParamRegistry::destroy(); }

    EventParamRegistry& registry() { return EventParamRegistry::getRegistry(); }
};

std::u16string numberedName(int i) {
    const std::string digits = std::to_string(i);
    return u"custom::p" + std::u16string(digits.begin(), digits.end());
}

}  // namespace

TEST_F(EventParamRegistryFixture, NamesAreFoundWhateverTheirLetterCase) {
    EXPECT_EQ(registry().getParam(u"TQKR::EventUser"), TQKR::EventUser);
    registry().addParam(u"TQKR::EventTroubleId", TQKR::EventTroubleId);
    EXPECT_EQ(registry().getParam(u"tqkr::eventtroubleid"), TQKR::EventTroubleId);
    const int custom = registry().addCustomParam(u"custom::PointType");
    EXPECT_EQ(custom, TQKR::FirstCustomEventId);
    EXPECT_EQ(registry().addCustomParam(u"CUSTOM::pointtype"), custom);
    EXPECT_EQ(registry().getParam(u"never::registered"), -1);
}

TEST_F(EventParamRegistryFixture, TheFirstBindingOfANameStays) {
    registry().addParam(u"Level", 700);
    registry().addParam(u"level", 701);
    EXPECT_EQ(registry().getParam(u"LEVEL"), 700);
    // A custom request for a bound name answers the bound id and uses no custom id.
    EXPECT_EQ(registry().addCustomParam(u"Level"), 700);
    EXPECT_EQ(registry().addCustomParam(u"next"), TQKR::FirstCustomEventId);
}

TEST_F(EventParamRegistryFixture, ANullNameIsReportedAndBindsNothing) {
    AssertionCapture assertions;
    registry().addParam(nullptr, 5);
    EXPECT_EQ(registry().getParam(nullptr), -1);
    EXPECT_EQ(assertions.count(), 2U);
    // A null custom name counts as the empty name.
    const int empty = registry().addCustomParam(nullptr);
    EXPECT_EQ(registry().getParam(u""), empty);
}

TEST_F(EventParamRegistryFixture, TheCustomRangeEndsAt41998ButIdsKeepComing) {
    AssertionCapture assertions;
    int last = 0;
    for (int i = 0; i < 998; ++i) {
        last = registry().addCustomParam(numberedName(i).c_str());
    }
    EXPECT_EQ(last, 41997);
    EXPECT_EQ(assertions.count(), 0U);
    EXPECT_EQ(registry().addCustomParam(u"custom::the999th"), 41998);
    EXPECT_EQ(assertions.count(), 1U);
    EXPECT_EQ(registry().addCustomParam(u"custom::beyond"), 41999);
    EXPECT_EQ(registry().getParam(u"custom::beyond"), 41999);
}

TEST_F(EventParamRegistryFixture, ConcurrentRegistrationsGiveEachNameOneId) {
    constexpr int kThreads = 8;
    constexpr int kNames = 50;
    std::vector<std::vector<int>> ids(kThreads, std::vector<int>(kNames));
    std::vector<std::thread> threads;
    EventParamRegistry& shared = registry();
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&shared, &ids, t] {
            for (int n = 0; n < kNames; ++n) {
                ids[t][n] = shared.addCustomParam(numberedName(n).c_str());
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int t = 1; t < kThreads; ++t) {
        EXPECT_EQ(ids[t], ids[0]);
    }
    EXPECT_EQ(shared.addCustomParam(u"after"), TQKR::FirstCustomEventId + kNames);
}
