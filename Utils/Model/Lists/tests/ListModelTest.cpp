#include "Utils/Model/Lists/tests/ListTestText.h"
#include "Utils/Model/Lists/ListModel.h"
#include "Utils/Model/Lists/ListPipeElement.h"
#include "Utils/Model/Lists/VectorBasedList.h"

#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using lists_test::join;

char g_a = 'a', g_b = 'b', g_c = 'c', g_d = 'd';
void* const A = &g_a;
void* const B = &g_b;
void* const C = &g_c;
void* const D = &g_d;

// A list whose owner, the test, reports the changes.
class TestList : public ListModel {
public:
    TestList() = default;
    TestList(const TestList& other) = default;
    TestList& operator=(const TestList& other) = default;

    void* getElementAt(int index) const override { return items.at(static_cast<std::size_t>(index)); }
    int getSize() const override { return static_cast<int>(items.size()); }

    using ListModel::getListeners;
    using ListModel::notifyItemInserted;
    using ListModel::notifyItemRemoved;
    using ListModel::notifyItemsInserted;
    using ListModel::notifyItemsMoved;
    using ListModel::notifyItemsRemoved;
    using ListModel::notifyModelChanged;

    std::vector<void*> items;
};

// Writes every notification it hears to a journal shared by the listeners of a test, and
// may act on the model from within a callback.
template <class Base>
class Recording : public Base {
public:
    Recording(std::string name, std::vector<std::string>& journal) : m_name(std::move(name)), m_journal(journal) {}

    void itemsChanged(const ListModel&, const std::vector<void*>& items) override {
        record("changed " + join(items), onChanged);
    }
    void itemsInserted(const ListModel&, const std::vector<int>& indices) override {
        record("inserted " + join(indices), onInserted);
    }
    void itemsRemoved(const ListModel&, const std::vector<int>& indices, const std::vector<void*>& items) override {
        record("removed " + join(indices) + " " + join(items), onRemoved);
    }
    void itemsMoved(const ListModel&, const std::vector<int>& oldIndices, const std::vector<int>& newIndices) override {
        record("moved " + join(oldIndices) + "->" + join(newIndices), nullptr);
    }
    void modelChanged(const ListModel&) override { record("reset", nullptr); }

    std::function<void()> onChanged, onInserted, onRemoved;

private:
    void record(const std::string& what, const std::function<void()>& then) {
        m_journal.push_back(m_name + " " + what);
        if (then) {
            then();
        }
    }

    std::string m_name;
    std::vector<std::string>& m_journal;
};

class PipeStage : public ListPipeElement {
public:
    void* getElementAt(int) const override { return nullptr; }
    int getSize() const override { return 0; }
};

using Listener = Recording<ListModelListener>;
using Pipe = Recording<PipeStage>;

class ListModelTest : public ::testing::Test {
public:
    ~ListModelTest() override { detachAll(); }

    void detachAll() {
        for (ListModelListener* pListener : {static_cast<ListModelListener*>(&first), static_cast<ListModelListener*>(&second),
                                             static_cast<ListModelListener*>(&third), static_cast<ListModelListener*>(&pipe1),
                                             static_cast<ListModelListener*>(&pipe2)}) {
            while (std::find(list.getListeners()->begin(), list.getListeners()->end(), pListener) !=
                   list.getListeners()->end()) {
                list.removeListModelListener(*pListener);
            }
        }
        if (list.isTransactionInProgress()) {
            list.endTransaction();
        }
    }

    void attachThree() {
        list.addListModelListener(first);
        list.addListModelListener(second);
        list.addListModelListener(third);
    }

    std::vector<std::string> journal;
    Listener first{"1", journal}, second{"2", journal}, third{"3", journal};
    Pipe pipe1{"p1", journal}, pipe2{"p2", journal};
    AssertionCapture assertions;
    TestList list;
};

TEST_F(ListModelTest, PipeStagesHearFirstTheLatestAttachedFirst) {
    list.addListModelListener(first);
    list.addListModelListener(second);
    list.addListModelListener(pipe1);
    list.addListModelListener(pipe2);
    list.notifyModelChanged();
    EXPECT_EQ(journal, (std::vector<std::string>{"p2 reset", "p1 reset", "1 reset", "2 reset"}));
    EXPECT_EQ(assertions.count(), 0U);
}

TEST_F(ListModelTest, APipeStageOnAnEmptyListIsAppendedAndLaterListenersFollowIt) {
    list.addListModelListener(pipe1);
    list.addListModelListener(first);
    list.notifyModelChanged();
    EXPECT_EQ(journal, (std::vector<std::string>{"p1 reset", "1 reset"}));
}

TEST_F(ListModelTest, ListenersChangedDuringAPassFollowTheSnapshotOfThePass) {
    attachThree();
    first.onChanged = [this] { list.removeListModelListener(second); };
    list.notifyItemChanged(A);
    EXPECT_EQ(journal, (std::vector<std::string>{"1 changed a", "3 changed a"}));

    journal.clear();
    first.onChanged = [this] {
        if (std::find(list.getListeners()->begin(), list.getListeners()->end(), &second) == list.getListeners()->end()) {
            list.addListModelListener(second);
        }
    };
    list.notifyItemChanged(B);
    EXPECT_EQ(journal, (std::vector<std::string>{"1 changed b", "3 changed b"}));
    journal.clear();
    list.notifyItemChanged(C);
    EXPECT_EQ(journal, (std::vector<std::string>{"1 changed c", "3 changed c", "2 changed c"}));
}

TEST_F(ListModelTest, RemovalsReachListenersInAscendingOrderWithTheirItems) {
    list.addListModelListener(first);
    list.notifyItemsRemoved({5, 2, 9}, {A, B, C});
    list.notifyItemsRemoved(3, {C, D});
    EXPECT_EQ(journal, (std::vector<std::string>{"1 removed [2,5,9] bac", "1 removed [3,4] cd"}));
}

TEST_F(ListModelTest, WhileARemovalIsDeliveredChangesAreDroppedAndInsertionsOrRemovalsRefused) {
    struct Case {
        const char* name;
        std::function<void(TestList&)> reentry;
        std::size_t assertions;
    };
    const std::vector<Case> cases = {
        {"an item change is dropped silently", [](TestList& l) { l.notifyItemChanged(A); }, 0},
        {"an insertion is refused", [](TestList& l) { l.notifyItemInserted(0); }, 1},
        {"a removal is refused", [](TestList& l) { l.notifyItemRemoved(0, A); }, 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        detachAll();
        journal.clear();
        assertions.clear();
        list.addListModelListener(first);
        list.addListModelListener(second);
        first.onRemoved = [this, &row] { row.reentry(list); };
        list.notifyItemRemoved(1, B);
        first.onRemoved = nullptr;
        EXPECT_EQ(journal, (std::vector<std::string>{"1 removed [1] b", "2 removed [1] b"}));
        EXPECT_EQ(assertions.count(), row.assertions);
    }
}

TEST_F(ListModelTest, OnlyTheLastListenerOfAnInsertionPassMayReportAnother) {
    struct Case {
        const char* name;
        Listener ListModelTest::*reentrant;
        std::vector<std::string> journal;
        std::size_t assertions;
    };
    const std::vector<Case> cases = {
        {"from the first", &ListModelTest::first, {"1 inserted [0]", "2 inserted [0]", "3 inserted [0]"}, 1},
        {"from the second", &ListModelTest::second, {"1 inserted [0]", "2 inserted [0]", "3 inserted [0]"}, 1},
        {"from the third",
         &ListModelTest::third,
         {"1 inserted [0]", "2 inserted [0]", "3 inserted [0]", "1 inserted [7]", "2 inserted [7]", "3 inserted [7]"},
         0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        detachAll();
        journal.clear();
        assertions.clear();
        attachThree();
        Listener& reentrant = this->*row.reentrant;
        bool once = false;
        reentrant.onInserted = [this, &once] {
            if (!once) {
                once = true;
                list.notifyItemInserted(7);
            }
        };
        list.notifyItemInserted(0);
        reentrant.onInserted = nullptr;
        EXPECT_EQ(journal, row.journal);
        EXPECT_EQ(assertions.count(), row.assertions);
    }
}

TEST_F(ListModelTest, AnInsertionPassCutShortLeavesTheModelOpenForUpdates) {
    attachThree();
    first.onInserted = [this] {
        list.removeListModelListener(second);
        list.removeListModelListener(third);
    };
    list.notifyItemInserted(0);
    first.onInserted = nullptr;
    list.notifyItemRemoved(0, A);
    EXPECT_EQ(journal, (std::vector<std::string>{"1 inserted [0]", "1 removed [0] a"}));
    EXPECT_EQ(assertions.count(), 0U);
}

TEST_F(ListModelTest, ATransactionEndsWithTheMovesOfItsRemovalsAndInsertions) {
    list.addListModelListener(first);
    list.beginTransaction();
    EXPECT_TRUE(list.isTransactionInProgress());
    list.notifyItemsRemoved({4, 1}, {D, B});
    list.notifyItemsInserted({0, 2});
    list.endTransaction();
    EXPECT_FALSE(list.isTransactionInProgress());
    EXPECT_EQ(journal, (std::vector<std::string>{"1 removed [1,4] bd", "1 inserted [0,2]", "1 moved [1,4]->[0,2]"}));
    EXPECT_EQ(assertions.count(), 0U);
}

TEST_F(ListModelTest, ATransactionCollectsWithoutListenersAndTellsThoseThereAtItsEnd) {
    list.beginTransaction();
    list.notifyItemRemoved(3, C);
    list.notifyItemInserted(0);
    list.addListModelListener(first);
    list.endTransaction();
    EXPECT_EQ(journal, (std::vector<std::string>{"1 moved [3]->[0]"}));
}

TEST_F(ListModelTest, TransactionMisuseIsReported) {
    list.addListModelListener(first);
    list.endTransaction();
    EXPECT_EQ(assertions.reports().back(), "ListModel::endTransaction|Assertion Failed [isTransactionInProgress()]");

    list.beginTransaction();
    list.notifyItemRemoved(1, A);
    list.beginTransaction();  // drops what the first one collected
    EXPECT_EQ(assertions.reports().back(), "ListModel::beginTransaction|Assertion Failed [!isTransactionInProgress()]");
    list.notifyItemRemoved(2, B);
    list.notifyItemInserted(0);
    list.endTransaction();
    EXPECT_EQ(journal.back(), "1 moved [2]->[0]");
}

TEST_F(ListModelTest, MovedNotificationsNeedTwoNonEmptyListsOfEqualLength) {
    list.addListModelListener(first);
    list.notifyItemsMoved({}, {});
    EXPECT_EQ(assertions.count(), 0U);
    list.notifyItemsMoved({1, 2}, {0});
    EXPECT_EQ(assertions.reports().back(),
              "ListModel::notifyItemsMoved|Assertion Failed [oldIndices.size() == newIndices.size()]");
    EXPECT_TRUE(journal.empty());
    list.notifyItemsMoved({1}, {0});
    EXPECT_EQ(journal, (std::vector<std::string>{"1 moved [1]->[0]"}));
}

TEST_F(ListModelTest, ASnapshotFreezesWhoIsToldUntilItIsCleared) {
    list.addListModelListener(first);
    list.addListModelListener(second);
    const unsigned id = list.snapshotListenersForNotification();
    EXPECT_EQ(id, 1U);
    list.addListModelListener(third);
    list.removeListModelListener(second);
    list.notifyModelChanged();
    EXPECT_EQ(journal, (std::vector<std::string>{"1 reset"}));

    journal.clear();
    list.clearListenerSnapshot(id);
    list.notifyModelChanged();
    EXPECT_EQ(journal, (std::vector<std::string>{"1 reset", "3 reset"}));
    EXPECT_EQ(assertions.count(), 0U);
}

TEST_F(ListModelTest, ASnapshotWhoseListenersAreAllGoneTellsNobody) {
    list.addListModelListener(first);
    const unsigned id = list.snapshotListenersForNotification();
    list.removeListModelListener(first);
    list.addListModelListener(second);
    list.notifyItemInserted(0);
    list.notifyItemRemoved(0, A);
    list.notifyItemsMoved({0}, {1});
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(assertions.count(), 0U);
    list.clearListenerSnapshot(id);
}

TEST_F(ListModelTest, SnapshotsAreClearedInReverseOrder) {
    list.addListModelListener(first);
    const unsigned outer = list.snapshotListenersForNotification();
    list.addListModelListener(second);
    const unsigned inner = list.snapshotListenersForNotification();
    EXPECT_EQ(inner, 2U);
    list.clearListenerSnapshot(outer);  // wrong order: reported, the top one goes all the same
    EXPECT_EQ(assertions.reports().back(),
              "ListModel::clearListenerSnapshot|Assertion Failed [id == m_pSnapshotList->size()]");
    list.addListModelListener(third);
    list.notifyModelChanged();
    EXPECT_EQ(journal, (std::vector<std::string>{"1 reset"}));
    list.clearListenerSnapshot(outer);
    list.clearListenerSnapshot(outer);  // no stack left: nothing happens
    EXPECT_EQ(assertions.count(), 1U);
}

TEST_F(ListModelTest, RegistrationMisuseIsReported) {
    list.addListModelListener(first);
    list.addListModelListener(first);  // registered twice: called twice
    EXPECT_EQ(assertions.reports().back(),
              "ListModel::addListModelListener|Assertion Failed "
              "[find(m_listeners.begin(), m_listeners.end(), &ldl) == m_listeners.end()]");
    list.notifyModelChanged();
    EXPECT_EQ(journal, (std::vector<std::string>{"1 reset", "1 reset"}));
    list.removeListModelListener(second);
    EXPECT_EQ(assertions.reports().back(), "ListModel::removeListModelListener|Assertion Failed [it != m_listeners.end()]");
}

TEST_F(ListModelTest, ACopyTakesNoListenerAndAssignmentKeepsTheTargets) {
    list.items = {A, B};
    list.addListModelListener(first);
    TestList copy(list);
    EXPECT_TRUE(copy.getListeners()->empty());
    EXPECT_EQ(copy.getSize(), 2);
    list = copy;
    EXPECT_EQ(list.getListeners()->size(), 1U);
}

TEST_F(ListModelTest, ADestroyedModelReportsWhatWasLeftOpen) {
    {
        auto doomed = std::make_unique<TestList>();
        doomed->addListModelListener(first);
        doomed->beginTransaction();
        doomed->snapshotListenersForNotification();
    }
    const std::vector<std::string> reports = assertions.reports();
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "ListModel::~ListModel|Assertion Failed [m_pMovedItemIndices == NULL]",
                           "ListModel::~ListModel|Assertion Failed [m_listeners.empty()]",
                           "ListModel::~ListModel|Assertion Failed [m_pSnapshotList == NULL]",
                       }));
    EXPECT_TRUE(journal.empty());
}

TEST_F(ListModelTest, ElementsAreFoundByPointer) {
    list.items = {A, B, A};
    EXPECT_EQ(list.indexOf(A), 0);
    EXPECT_EQ(list.indexOf(B), 1);
    EXPECT_EQ(list.indexOf(C), -1);
    EXPECT_EQ(list.getEntireList(), (std::vector<const void*>{A, B, A}));
}

TEST(ListModelIndices, KeepParallelListsInStep) {
    AssertionCapture assertions;
    EXPECT_EQ(ListModel::generateRamp(3, 4), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_TRUE(ListModel::generateRamp(3, 0).empty());

    std::vector<int> stored{1, 4, 7};
    ListModel::reshuffleIndices(stored, 4);
    EXPECT_EQ(stored, (std::vector<int>{1, 5, 8}));

    std::vector<void*> items{A, B, C, D};
    ListModel::eraseByIndex({0, 2}, items);
    EXPECT_EQ(items, (std::vector<void*>{B, D}));

    std::vector<void*> withNull{A, nullptr, C};
    ListModel::eraseByIndex({2, 5}, withNull);  // the null entry goes too; 5 is reported
    EXPECT_EQ(withNull, (std::vector<void*>{A}));
    EXPECT_EQ(assertions.reports().back(),
              "ListModel::eraseByIndex|Assertion Failed [index >= 0 && index < items.size()]");

    EXPECT_EQ(ListModel::getIndices({A, B, C, B}, {B, C}), (std::vector<int>{1, 2}));
    EXPECT_EQ(ListModel::getIndices({A, B}, {D}), (std::vector<int>{2}));
    EXPECT_EQ(assertions.reports().back(), "ListModel::getIndices|Assertion Failed [it != itemList.end()]");

    std::vector<int> indices{9, 2, 5};
    std::vector<void*> paired{C, A, B};
    ListModel::sortByIndex(indices, paired);
    EXPECT_EQ(indices, (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(paired, (std::vector<void*>{A, B, C}));

    std::vector<int> longer{3, 1};
    std::vector<void*> shorter{A};
    ListModel::sortByIndex(longer, shorter);
    EXPECT_EQ(longer, (std::vector<int>{3, 1}));
    EXPECT_EQ(assertions.reports().back(), "ListModel::sortByIndex|Assertion Failed [indices.size() == items.size()]");
}

TEST(VectorBasedLists, ShowTheirVectorAndNotifyInsertions) {
    std::vector<int> values{10, 20, 30};
    VectorBasedList<int> view(values);
    EXPECT_EQ(view.getSize(), 3);
    EXPECT_EQ(view.getElementAt(1), &values[1]);
    EXPECT_EQ(view.indexOf(&values[2]), 2);

    std::vector<std::string> journal;
    Listener listener("l", journal);
    int x = 1, y = 2, z = 3;
    VectorBasedPtrList<int> pointers(std::vector<int*>{&x});
    pointers.addListModelListener(listener);
    pointers.append(&z);
    pointers.insert(1, &y);
    EXPECT_EQ(pointers.getPointers(), (std::vector<int*>{&x, &y, &z}));
    EXPECT_EQ(journal, (std::vector<std::string>{"l inserted [1]", "l inserted [1]"}));

    AssertionCapture assertions;
    pointers.insert(9, &x);
    EXPECT_EQ(pointers.getSize(), 3);
    EXPECT_EQ(pointers.getElementAt(3), nullptr);
    EXPECT_EQ(assertions.count(), 2U);
    pointers.removeListModelListener(listener);
}

}  // namespace
