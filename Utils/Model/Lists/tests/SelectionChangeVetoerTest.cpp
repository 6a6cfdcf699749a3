#include "Utils/Model/Lists/SelectionChangeVetoer.h"

#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

char g_a = 'a', g_b = 'b';
const void* const A = &g_a;
const void* const B = &g_b;

// Answers as told and writes its name to a journal each time it is asked.
class NamedVetoer : public SelectionChangeVetoer {
public:
    NamedVetoer(char name, std::string& journal) : m_name(name), m_journal(journal) {}
    bool canSelectionChange(const void* pFrom, const void* pTo) override {
        m_journal += m_name;
        lastFrom = pFrom;
        lastTo = pTo;
        if (onAsked) {
            onAsked();
        }
        return allows;
    }

    bool allows = true;
    const void* lastFrom = nullptr;
    const void* lastTo = nullptr;
    std::function<void()> onAsked;

private:
    char m_name;
    std::string& m_journal;
};

TEST(SelectionChangeVetoers, TheFirstRefusalEndsTheRound) {
    struct Row {
        const char* name;
        bool allows1, allows2, allows3;
        bool allowed;
        const char* asked;
    };
    const Row rows[] = {
        {"all allow", true, true, true, true, "123"},
        {"first refuses", false, true, true, false, "1"},
        {"middle refuses", true, false, true, false, "12"},
        {"last refuses", true, true, false, false, "123"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string journal;
        NamedVetoer v1('1', journal), v2('2', journal), v3('3', journal);
        v1.allows = row.allows1;
        v2.allows = row.allows2;
        v3.allows = row.allows3;
        SelectionChangeVetoers vetoers;
        vetoers.add(v1);
        vetoers.add(v2);
        vetoers.add(v3);
        EXPECT_EQ(vetoers.canSelectionChange(A, B), row.allowed);
        EXPECT_EQ(journal, row.asked);
        EXPECT_EQ(v1.lastFrom, A);
        EXPECT_EQ(v1.lastTo, B);
    }
}

TEST(SelectionChangeVetoers, NoVetoerAllowsEveryChange) {
    SelectionChangeVetoers vetoers;
    EXPECT_TRUE(vetoers.isEmpty());
    EXPECT_TRUE(vetoers.canSelectionChange(A, nullptr));
}

TEST(SelectionChangeVetoers, AVetoerRemovedDuringARoundIsNotAsked) {
    std::string journal;
    NamedVetoer v1('1', journal), v2('2', journal), added('+', journal);
    SelectionChangeVetoers vetoers;
    v1.onAsked = [&] {
        vetoers.remove(v2);
        vetoers.add(added);
    };
    vetoers.add(v1);
    vetoers.add(v2);
    v2.allows = false;

    EXPECT_TRUE(vetoers.canSelectionChange(A, B));
    EXPECT_EQ(journal, "1");
    v1.onAsked = nullptr;
    EXPECT_TRUE(vetoers.canSelectionChange(B, A));
    EXPECT_EQ(journal, "11+");
}

TEST(SelectionChangeVetoers, RemovingAnUnregisteredVetoerIsReported) {
    std::string journal;
    NamedVetoer vetoer('1', journal);
    SelectionChangeVetoers vetoers;
    AssertionCapture assertions;
    vetoers.remove(vetoer);
    EXPECT_EQ(assertions.count(), 1U);
}

}  // namespace
