#include "Utils/Model/Lists/ListenerIterator.h"

#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A listener whose call is recorded and may change the live list while the pass runs.
struct Probe {
    explicit Probe(std::string probeName) : name(std::move(probeName)) {}

    std::string name;
    std::vector<std::string>* pCalls = nullptr;
    std::function<void()> onCall;

    void call() {
        pCalls->push_back(name);
        if (onCall) {
            onCall();
        }
    }
};

class ListenerIteratorTest : public ::testing::Test {
public:
    void SetUp() override {
        for (Probe* pProbe : {&a, &b, &c, &d}) {
            pProbe->pCalls = &calls;
        }
        live = {&a, &b, &c};
    }

    void remove(Probe& probe) { std::erase(live, &probe); }

    void runPass() {
        for (ListenerIterator<Probe> pass(live); pass.hasMore();) {
            pass.getNext()->call();
        }
    }

    std::vector<std::string> calls;
    Probe a{"a"}, b{"b"}, c{"c"}, d{"d"};
    std::vector<Probe*> live;
};

TEST_F(ListenerIteratorTest, ChangesDuringAPassFollowTheSnapshotAndTheLiveList) {
    struct Case {
        const char* name;
        std::function<void(ListenerIteratorTest&)> arrange;
        std::vector<std::string> firstPass;
        std::vector<std::string> secondPass;
    };
    const std::vector<Case> cases = {
        {"nothing changes", [](ListenerIteratorTest&) {}, {"a", "b", "c"}, {"a", "b", "c"}},
        {"a listener removes itself",
         [](ListenerIteratorTest& t) { t.b.onCall = [&t] { t.remove(t.b); }; },
         {"a", "b", "c"},
         {"a", "c"}},
        {"a listener removes the next one",
         [](ListenerIteratorTest& t) { t.a.onCall = [&t] { t.remove(t.b); }; },
         {"a", "c"},
         {"a", "c"}},
        {"a listener registers another",
         [](ListenerIteratorTest& t) {
             t.a.onCall = [&t] {
                 if (std::find(t.live.begin(), t.live.end(), &t.d) == t.live.end()) {
                     t.live.push_back(&t.d);
                 }
             };
         },
         {"a", "b", "c"},
         {"a", "b", "c", "d"}},
        {"the last ones are removed from the first",
         [](ListenerIteratorTest& t) {
             t.a.onCall = [&t] {
                 t.remove(t.b);
                 t.remove(t.c);
             };
         },
         {"a"},
         {"a"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        SetUp();
        a.onCall = b.onCall = c.onCall = nullptr;
        calls.clear();
        row.arrange(*this);
        runPass();
        EXPECT_EQ(calls, row.firstPass);
        calls.clear();
        runPass();
        EXPECT_EQ(calls, row.secondPass);
    }
}

TEST_F(ListenerIteratorTest, HasMoreIsFalseWhenEveryRemainingEntryIsGone) {
    ListenerIterator<Probe> pass(live);
    EXPECT_EQ(pass.getNext(), &a);
    remove(b);
    remove(c);
    EXPECT_FALSE(pass.hasMore());
}

TEST_F(ListenerIteratorTest, ACopyKeepsThePositionAndTheSnapshot) {
    ListenerIterator<Probe> pass(live);
    pass.getNext();
    ListenerIterator<Probe> copy = pass;
    live.push_back(&d);
    EXPECT_EQ(copy.getNext(), &b);
    EXPECT_EQ(copy.getNext(), &c);
    EXPECT_FALSE(copy.hasMore());
    EXPECT_EQ(pass.getNext(), &b);
}

TEST_F(ListenerIteratorTest, GetNextPastTheEndIsReportedAndGivesNull) {
    AssertionCapture assertions;
    std::vector<Probe*> empty;
    ListenerIterator<Probe> pass(empty);
    EXPECT_EQ(pass.getNext(), nullptr);
    ASSERT_EQ(assertions.count(), 1U);
    EXPECT_NE(assertions.reports()[0].find("[hasMore()]"), std::string::npos) << assertions.reports()[0];
}

}  // namespace
