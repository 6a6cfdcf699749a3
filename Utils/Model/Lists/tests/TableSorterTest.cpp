#include "Utils/Model/Lists/tests/CharSource.h"
#include "Utils/Model/Lists/tests/ListTestText.h"
#include "Utils/Model/Lists/ElementPositions.h"
#include "Utils/Model/Lists/FilterModel.h"
#include "Utils/Model/Lists/FilterPred.h"
#include "Utils/Model/Lists/KeyPred.h"
#include "Utils/Model/Lists/ListModel.h"
#include "Utils/Model/Lists/PositionShift.h"
#include "Utils/Model/Lists/TableSorter.h"

#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using lists_test::join;

using lists_test::CharSource;
using lists_test::charOf;
using lists_test::contents;

// Sorts letters without regard to case, so 'a' and 'A' tie.
class CaseBlindComparator : public VComparator {
public:
    int compare(const void* lhs, const void* rhs, bool /*ascending*/) const override {
        return std::tolower(static_cast<unsigned char>(charOf(lhs))) -
               std::tolower(static_cast<unsigned char>(charOf(rhs)));
    }
};

// Upper case first: breaks the ties of the comparator above.
class CaseComparator : public VComparator {
public:
    int compare(const void* lhs, const void* rhs, bool /*ascending*/) const override {
        return (std::isupper(static_cast<unsigned char>(charOf(lhs))) != 0 ? 0 : 1) -
               (std::isupper(static_cast<unsigned char>(charOf(rhs))) != 0 ? 0 : 1);
    }
};

TEST(ElementPositionsTest, FindsTheFirstOccurrenceAndSkipsNull) {
    std::deque<char> pool(300, 'x');
    std::vector<const void*> elements;
    for (const char& c : pool) {
        elements.push_back(&c);
    }
    elements.push_back(nullptr);
    elements.push_back(&pool[5]); // a second occurrence
    const ElementPositions positions(elements);
    for (std::size_t i = 0; i < pool.size(); ++i) {
        ASSERT_EQ(positions.find(&pool[i]), static_cast<std::int32_t>(i));
    }
    const char stranger = 'y';
    EXPECT_EQ(positions.find(&stranger), -1);
    EXPECT_EQ(positions.find(nullptr), -1);
    const std::vector<const void*> none;
    EXPECT_EQ(ElementPositions(none).find(&stranger), -1);
}

// Accepts letters up to 'r' in either case: changes cross it both ways.
class EarlyLetters : public FilterPred {
public:
    bool accept(const void* pElement) const override {
        return std::tolower(static_cast<unsigned char>(charOf(pElement))) <= 'r';
    }
};



// Writes down what a model reports and keeps a copy of its order by applying each report,
// as a view would. A change's positions, when given, must hold the changed elements.
class Shadow : public ListModelListener {
public:
    explicit Shadow(ListModel& model) : m_model(model) {
        reload();
        m_model.addListModelListener(*this);
    }
    ~Shadow() override { m_model.removeListModelListener(*this); }
    Shadow(const Shadow&) = delete;
    Shadow& operator=(const Shadow&) = delete;

    void reload() { order = m_model.getEntireList(); }
    std::string text() const {
        std::string result;
        for (const void* pItem : order) {
            result += charOf(pItem);
        }
        return result;
    }

    void itemsChanged(const ListModel& model, const std::vector<void*>& items) override {
        lines.push_back("changed " + join(items));
        // Every element changed: how a pipe stage passes on a reset of its source.
        if (items.size() == static_cast<std::size_t>(model.getSize()) &&
            std::equal(items.begin(), items.end(), model.getEntireList().begin())) {
            reload();
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int given = model.givenPositionOfChangedItem(items, i);
            if (given >= 0) {
                ++givenPositions;
            }
            EXPECT_EQ(model.findChangedItem(items, i), model.indexOf(items[i])) << "change of " << charOf(items[i]);
        }
        if (onChanged) {
            onChanged();
        }
    }
    void itemsInserted(const ListModel& model, const std::vector<int>& indices) override {
        lines.push_back("inserted " + join(indices));
        std::vector<int> ascending = indices;
        std::sort(ascending.begin(), ascending.end());
        for (const int index : ascending) {
            order.insert(order.begin() + index, model.getElementAt(index));
        }
    }
    void itemsRemoved(const ListModel&, const std::vector<int>& indices, const std::vector<void*>& items) override {
        lines.push_back("removed " + join(indices) + " " + join(items));
        for (std::size_t i = indices.size(); i-- > 0;) {
            EXPECT_EQ(order[static_cast<std::size_t>(indices[i])], items[i]) << "removed at " << indices[i];
            order.erase(order.begin() + indices[i]);
        }
    }
    // The listed elements go to their new places; the others keep their order.
    void itemsMoved(const ListModel&, const std::vector<int>& oldIndices, const std::vector<int>& newIndices) override {
        lines.push_back("moved " + join(oldIndices) + "->" + join(newIndices));
        std::vector<const void*> moved(order.size(), nullptr);
        std::vector<bool> listed(order.size(), false);
        for (std::size_t i = 0; i < oldIndices.size(); ++i) {
            moved[static_cast<std::size_t>(newIndices[i])] = order[static_cast<std::size_t>(oldIndices[i])];
            listed[static_cast<std::size_t>(oldIndices[i])] = true;
        }
        std::size_t free = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (listed[i]) {
                continue;
            }
            while (moved[free] != nullptr) {
                ++free;
            }
            moved[free] = order[i];
        }
        order.swap(moved);
        if (onMoved) {
            onMoved();
        }
    }
    void modelChanged(const ListModel&) override {
        lines.push_back("reset");
        reload();
    }

    std::vector<const void*> order;
    std::vector<std::string> lines;
    int givenPositions = 0;
    std::function<void()> onMoved;
    std::function<void()> onChanged;

private:
    ListModel& m_model;
};

// The order every update must end in: stable by the key predicate, ties in source order.
std::string expectedOrder(const ListModel& source, const SortPred& pred) {
    std::vector<const void*> elements = source.getEntireList();
    std::stable_sort(elements.begin(), elements.end(),
                     [&](const void* a, const void* b) { return pred.compare(a, b) < 0; });
    std::string text;
    for (const void* pElement : elements) {
        text += charOf(pElement);
    }
    return text;
}

// A source with a sorter on it sorting by the case-blind key, and a view of the sorter.
struct Sorted {
    explicit Sorted(const std::string& text) : source(text), sorter(2) {
        sorter.getDefaultPredicate().setKey(key, true);
        sorter.setListModel(source);
        view = std::make_unique<Shadow>(sorter);
    }
    ~Sorted() {
        view.reset();
        sorter.clearListModel();
    }
    Sorted(const Sorted&) = delete;
    Sorted& operator=(const Sorted&) = delete;

    std::vector<int> index() const {
        std::vector<int> result;
        for (int display = 0; display < sorter.getSize(); ++display) {
            result.push_back(sorter.dataIndexFromDisplayIndex(display));
        }
        return result;
    }

    CaseBlindComparator key;
    CharSource source;
    TableSorter sorter;
    std::unique_ptr<Shadow> view;
};

TEST(KeyPredTest, KeepsTheLatestKeysFirst) {
    CaseBlindComparator a;
    CaseBlindComparator b;
    CaseBlindComparator c;
    KeyPred pred(2);
    pred.setKey(a, true);
    pred.setKey(b, true);
    pred.setKey(c, false);
    EXPECT_EQ(pred.getKeys(), (std::vector<const VComparator*>{&c, &b}));
    EXPECT_EQ(pred.getIsAscending(), (std::vector<bool>{false, true}));

    pred.setKey(b, KeyPred::Reverse); // a secondary key reversed comes first ascending
    EXPECT_EQ(pred.getKeys(), (std::vector<const VComparator*>{&b, &c}));
    EXPECT_EQ(pred.getIsAscending(), (std::vector<bool>{true, false}));
    pred.setKey(b, KeyPred::Reverse);
    EXPECT_EQ(pred.getIsAscending(), (std::vector<bool>{false, false}));
    pred.setKey(b, 7); // no direction: unchanged
    EXPECT_EQ(pred.getIsAscending(), (std::vector<bool>{false, false}));

    pred.setKeyCount(1);
    EXPECT_EQ(pred.getKeys(), (std::vector<const VComparator*>{&b}));
    pred.clearKeys();
    EXPECT_TRUE(pred.getKeys().empty());
    EXPECT_TRUE(pred.isNull());
}

TEST(KeyPredTest, ComparesByTheKeysInOrderAndNegatesDescendingOnes) {
    CaseBlindComparator letter;
    CaseComparator upperFirst;
    char lowerA = 'a';
    char upperA = 'A';
    char lowerB = 'b';
    KeyPred pred(2);
    pred.setKey(upperFirst, true);
    pred.setKey(letter, false);
    EXPECT_GT(pred.compare(&lowerA, &lowerB), 0); // descending letter decides
    EXPECT_GT(pred.compare(&lowerA, &upperA), 0); // tie broken by the older key
    EXPECT_EQ(pred.compare(&lowerA, &lowerA), 0);
}

class CountingListener : public PredicateChangeListener {
public:
    void predicateChanged(const SortPred&) override { ++count; }
    int count = 0;
};

TEST(KeyPredTest, LockedUpdatesNotifyOnceOnRelease) {
    CaseBlindComparator a;
    KeyPred pred(3);
    CountingListener listener;
    pred.addSortPredListener(listener);
    EXPECT_FALSE(pred.lockUpdates(true));
    pred.setKey(a, true);
    pred.setKey(a, false);
    pred.clearKeys();
    EXPECT_EQ(listener.count, 0);
    EXPECT_TRUE(pred.lockUpdates(false));
    EXPECT_EQ(listener.count, 1);
    EXPECT_FALSE(pred.lockUpdates(false));
    EXPECT_EQ(listener.count, 1);
    pred.setKeyCount(3); // unchanged: silent
    EXPECT_EQ(listener.count, 1);
    pred.removeSortPredListener(listener);
}

// Listeners are walked by position over the live list: one registered while the others are
// told is told in the same pass, and one leaving from within its own call ends no pass early.
TEST(KeyPredTest, ListenersMayComeAndGoWhileTold) {
    CaseBlindComparator a;
    KeyPred pred(1);
    CountingListener late;
    struct Joiner : PredicateChangeListener {
        Joiner(const KeyPred& pred, CountingListener& late) : pred(pred), late(late) {}
        void predicateChanged(const SortPred&) override {
            if (++count == 1) {
                pred.addSortPredListener(late);
            }
        }
        const KeyPred& pred;
        CountingListener& late;
        int count = 0;
    } joiner(pred, late);
    struct Leaver : PredicateChangeListener {
        explicit Leaver(const KeyPred& pred) : pred(pred) {}
        void predicateChanged(const SortPred&) override {
            ++count;
            pred.removeSortPredListener(*this);
        }
        const KeyPred& pred;
        int count = 0;
    } leaver(pred);
    pred.addSortPredListener(leaver);
    pred.addSortPredListener(joiner);
    pred.setKey(a, true);
    // The leaver's departure moved the joiner into its place: the joiner waits for the next change.
    EXPECT_EQ(leaver.count, 1);
    EXPECT_EQ(joiner.count, 0);
    pred.setKey(a, false);
    EXPECT_EQ(joiner.count, 1);
    EXPECT_EQ(late.count, 1);
    pred.removeSortPredListener(joiner);
    pred.removeSortPredListener(late);
}

TEST(PositionShiftTest, MapsOldPositionsPastInsertionsAndRemovals) {
    // Old [0..5]; new positions 1, 2 and 5 inserted: old 0 stays, 1 -> 3, 2 -> 4, 3 -> 6.
    const PositionShift inserted = PositionShift::forInsertion({1, 2, 5}, 6);
    EXPECT_EQ(inserted.firstMoved(), 1);
    std::vector<int> afterInsertion;
    for (int old = 0; old < 6; ++old) {
        afterInsertion.push_back(inserted(old));
    }
    EXPECT_EQ(afterInsertion, (std::vector<int>{0, 3, 4, 6, 7, 8}));
    // Old positions 1 and 3 removed: the others close up.
    const PositionShift removed = PositionShift::forRemoval({1, 3}, 6);
    EXPECT_EQ((std::vector<int>{removed(0), removed(2), removed(4), removed(5)}), (std::vector<int>{0, 1, 2, 3}));
    const PositionShift single = PositionShift::forInsertion({6}, 6); // an append moves nothing
    EXPECT_EQ(single.firstMoved(), 6);
    EXPECT_EQ(single(5), 5);
}

TEST(KeyPredTest, MisuseIsReportedAndTheCallGoesOn) {
    AssertionCapture capture;
    CaseBlindComparator a;
    KeyPred none(0);
    none.setKey(a, true);
    EXPECT_TRUE(none.getKeys().empty());
    KeyPred pred(2);
    CountingListener listener;
    pred.addSortPredListener(listener);
    pred.addSortPredListener(listener);
    pred.setKey(a, true);
    EXPECT_EQ(listener.count, 2);
    pred.removeSortPredListener(listener);
    pred.removeSortPredListener(listener);
    pred.removeSortPredListener(listener);
    pred.setKeyCount(0);
    EXPECT_TRUE(pred.getKeys().empty());
    EXPECT_EQ(capture.count(), 4u) << ::testing::PrintToString(capture.reports());
}

TEST(TableSorterTest, InsertionIsPlacedByKey) {
    Sorted s("ecj");
    EXPECT_EQ(s.index(), (std::vector<int>{1, 0, 2}));
    s.source.insert({{1, 'd'}});
    EXPECT_EQ(s.view->lines, (std::vector<std::string>{"inserted [1]"}));
    EXPECT_EQ(s.index(), (std::vector<int>{2, 1, 0, 3}));
    EXPECT_EQ(contents(s.sorter), "cdej");
}

struct Case {
    const char* name;
    const char* source;
    std::function<void(Sorted&)> act;
    std::vector<std::string> expectedReports;
    const char* expectedView;
    bool reportsTellAll = true;
};

TEST(TableSorterTest, TranslatesSourceNotifications) {
    const std::vector<Case> cases = {
        {"insertions given descending", "bdf", [](Sorted& s) { s.source.insert({{3, 'a'}, {1, 'e'}}); },
         {"inserted [0,3]"}, "abdef"},
        {"insertions after every element", "ab", [](Sorted& s) { s.source.insert({{2, 'y'}, {3, 'x'}}); },
         {"inserted [2,3]"}, "abxy"},
        {"an insertion among ties keeps source order", "aAa", [](Sorted& s) { s.source.insert({{1, 'A'}}); },
         {"inserted [1]"}, "aAAa"},
        {"insertions ahead of every element", "xy", [](Sorted& s) { s.source.insert({{0, 'b'}, {1, 'a'}}); },
         {"inserted [0,1]"}, "abxy"},
        {"removal reports display positions in source order", "cab",
         [](Sorted& s) { s.source.remove({0, 2}); }, {"removed [1,2] bc"}, "a"},
        {"removing all reports every display position", "cab", [](Sorted& s) { s.source.remove({0, 1, 2}); },
         {"removed [0,1,2] abc"}, ""},
        {"a change in place is reported as a change", "acb",
         [](Sorted& s) { s.source.change({{1, 'C'}}); }, {"changed C"}, "abC"},
        {"a change that leaves its place is a move only", "abc",
         [](Sorted& s) { s.source.change({{0, 'd'}}); }, {"moved [0]->[2]"}, "bcd"},
        {"a change moving forwards", "abc", [](Sorted& s) { s.source.change({{2, 'A'}}); }, {"moved [2]->[1]"},
         "aAb"},
        {"a batch reports moves, then the changes in place", "abcd",
         [](Sorted& s) { s.source.change({{0, 'A'}, {2, 'z'}}); }, {"moved [2]->[3]", "changed A"}, "Abdz"},
        {"elements shifted by a move are not listed", "abcd",
         [](Sorted& s) { s.source.change({{0, 'z'}, {2, 'C'}}); }, {"moved [0,2]->[3,1]"}, "bCdz"},
        {"a batch still in order is changed only", "abcd",
         [](Sorted& s) { s.source.change({{1, 'B'}, {2, 'C'}}); }, {"changed BC"}, "aBCd"},
        // Listed elements crossing an unlisted change unevenly: it keeps its position, yet
        // must be listed, or the unchanged 'b' would be shown after it.
        {"a changed element passed by others is listed at its position", "bcm",
         [](Sorted& s) { s.source.change({{1, '1'}, {2, '0'}}); }, {"moved [2,1]->[0,1]"}, "01b"},
        {"a transaction move reaches the sorter as a removal and an insertion", "abc",
         [](Sorted& s) { s.source.move(0, 2); }, {"removed [0] a", "inserted [0]"}, "abc"},
        {"a move among ties follows source order", "aAb",
         [](Sorted& s) { s.source.move(0, 1); }, {"removed [0] a", "inserted [1]"}, "Aab"},
        {"a move alone changes nothing shown", "abc", [](Sorted& s) { s.source.moveAlone(0, 2); }, {}, "abc"},
        {"a move alone reorders ties", "aAb", [](Sorted& s) { s.source.moveAlone(0, 1); }, {"moved [1,0]->[0,1]"},
         "Aab"},
        {"a source reset reports all changed", "ba", [](Sorted& s) { s.source.reset("dca"); }, {"changed acd"},
         "acd"},
        {"a reset keeping the elements, their values reversed", "abcdefgh",
         [](Sorted& s) {
             for (std::size_t i = 0; i < s.source.items.size(); ++i) {
                 *static_cast<char*>(s.source.items[i]) = static_cast<char>('h' - i);
             }
             std::swap(s.source.items[0], s.source.items[7]);
             s.source.notifyModelChanged();
         },
         {"changed abcdefgh"}, "abcdefgh"},
        {"a reset to the same order still reports all changed", "ab", [](Sorted& s) { s.source.reset("ab"); },
         {"changed ab"}, "ab"},
        {"a key change re-sorts and tells nobody", "abc",
         [](Sorted& s) { s.sorter.getDefaultPredicate().setKey(s.key, false); }, {}, "cba", false},
        {"cleared keys show source order", "cab",
         [](Sorted& s) {
             s.sorter.getDefaultPredicate().clearKeys();
             s.view->reload();
             s.source.insert({{1, 'x'}});
             s.source.change({{0, 'z'}});
         },
         {"inserted [1]", "changed z"}, "zxab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sorted s(c.source);
        s.view->lines.clear();
        c.act(s);
        EXPECT_EQ(s.view->lines, c.expectedReports);
        EXPECT_EQ(contents(s.sorter), c.expectedView);
        if (c.reportsTellAll) {
            EXPECT_EQ(s.view->text(), c.expectedView);
        }
        EXPECT_TRUE(s.sorter.isSorted());
    }
}

TEST(TableSorterTest, ReportedPositionsNeedNoSearch) {
    Sorted s("dbca");
    s.source.searches = 0;
    s.source.change({{0, 'D'}}, true);
    s.source.change({{1, 'B'}, {2, 'C'}}, true);
    EXPECT_EQ(s.source.searches, 0);
    EXPECT_EQ(s.view->givenPositions, 3);
    EXPECT_EQ(contents(s.sorter), "aBCD");

    // Through a filter too: the filter passes its own positions on.
    EarlyLetters filterPred;
    FilterModel filter(filterPred);
    filter.setListModel(s.source);
    TableSorter sorter(1);
    sorter.getDefaultPredicate().setKey(s.key, true);
    sorter.setListModel(filter);
    Shadow view(sorter);
    s.source.change({{0, 'E'}}, true);
    s.source.change({{1, 'b'}, {2, 'c'}}, true);
    s.source.change({{3, 'A'}}, true);
    EXPECT_EQ(s.source.searches, 0);
    EXPECT_EQ(view.givenPositions, 4);
    EXPECT_EQ(contents(sorter), "AbcE");
    sorter.clearListModel();
    filter.clearListModel();
}

TEST(TableSorterTest, ViewsHearOfAMoveOnlyOnceTheIndexIsUpToDate) {
    Sorted s("abcd");
    std::vector<std::string> seenDuringMove;
    s.view->onMoved = [&] {
        seenDuringMove.push_back(contents(s.sorter));
        // Re-entrant: another change from within the report of the first.
        if (s.view->lines.size() == 1) {
            s.source.change({{1, 'y'}});
        }
    };
    s.source.change({{0, 'A'}, {2, 'z'}});
    EXPECT_EQ(s.view->lines, (std::vector<std::string>{"moved [2]->[3]", "moved [1]->[2]", "changed A"}));
    EXPECT_EQ(seenDuringMove, (std::vector<std::string>{"Abdz", "Adyz"}));
    EXPECT_EQ(contents(s.sorter), "Adyz");
    EXPECT_EQ(s.view->text(), "Adyz");
}

class SourceReader : public ListModelListener {
public:
    explicit SourceReader(const TableSorter& sorter) : m_sorter(sorter) {}
    void itemsChanged(const ListModel&, const std::vector<void*>&) override { read(); }
    void itemsInserted(const ListModel&, const std::vector<int>&) override { read(); }
    void itemsRemoved(const ListModel&, const std::vector<int>&, const std::vector<void*>&) override { read(); }
    void read() { seen.push_back(contents(m_sorter)); }
    std::vector<std::string> seen;

private:
    const TableSorter& m_sorter;
};

TEST(TableSorterTest, ASourceListenerRegisteredFirstStillFindsTheSorterUpdated) {
    CharSource source("ca");
    CaseBlindComparator key;
    TableSorter sorter(1);
    sorter.getDefaultPredicate().setKey(key, true);
    SourceReader reader(sorter);
    source.addListModelListener(reader);
    sorter.setListModel(source);
    source.insert({{0, 'b'}});
    source.change({{0, 'd'}});
    source.remove({1});
    EXPECT_EQ(reader.seen, (std::vector<std::string>{"abc", "acd", "ad"}));
    sorter.clearListModel();
    source.removeListModelListener(reader);
}

TEST(TableSorterTest, PredicatesCanBeSwapped) {
    Sorted s("bAa");
    KeyPred other(2);
    CaseComparator upperFirst;
    other.setKey(s.key, true);
    other.setKey(upperFirst, true);
    s.sorter.setSortPredicate(other);
    EXPECT_FALSE(s.sorter.isUsingDefaultPredicate());
    EXPECT_EQ(contents(s.sorter), "Aab");
    other.setKey(upperFirst, false);
    EXPECT_EQ(contents(s.sorter), "abA");
    s.sorter.useDefaultPredicate();
    EXPECT_TRUE(s.sorter.isUsingDefaultPredicate());
    EXPECT_EQ(contents(s.sorter), "Aab");
    EXPECT_TRUE(s.view->lines.empty());

    // A supplied predicate at construction.
    TableSorter sorter(1, &other);
    EXPECT_EQ(sorter.getSortPredicate(), &other);
    sorter.setListModel(s.source);
    EXPECT_EQ(contents(sorter), "abA");
    sorter.clearListModel();
    EXPECT_EQ(sorter.getSize(), 0);
    sorter.useDefaultPredicate();
}

TEST(TableSorterTest, PositionQueries) {
    Sorted s("cab");
    EXPECT_EQ(s.sorter.displayIndexFromDataIndex(0), 2);
    EXPECT_EQ(s.sorter.displayIndexFromDataIndex(3), -1);
    EXPECT_EQ(s.sorter.getSortedIndex(0), 1);
    EXPECT_EQ(s.sorter.getSortedIndex(3), -1);
    EXPECT_LT(s.sorter.compare(1, 0), 0);
    EXPECT_EQ(s.sorter.indexOf(s.source.items[0]), 2);

    AssertionCapture capture;
    EXPECT_EQ(s.sorter.displayIndexFromDataIndex(-1), -1);
    EXPECT_EQ(s.sorter.dataIndexFromDisplayIndex(3), -1);
    EXPECT_EQ(s.sorter.getElementAt(-1), nullptr);
    EXPECT_EQ(capture.count(), 3u);
}

TEST(TableSorterTest, MisfitNotificationsAreReported) {
    AssertionCapture capture;
    Sorted s("cab");
    CharSource stranger("x");
    s.sorter.itemsInserted(stranger, {0});
    s.sorter.itemsRemoved(stranger, {0}, {stranger.items[0]});
    s.sorter.itemsChanged(stranger, {stranger.items[0]});
    s.sorter.predicateChanged(KeyPred(1));
    EXPECT_EQ(capture.count(), 4u) << ::testing::PrintToString(capture.reports());
    capture.clear();

    s.sorter.itemsInserted(s.source, {1}); // nothing was inserted
    s.sorter.itemsChanged(s.source, {stranger.items[0]});
    s.sorter.itemsChanged(s.source, {stranger.items[0], s.source.items[0]});
    EXPECT_EQ(capture.count(), 3u) << ::testing::PrintToString(capture.reports());
    capture.clear();

    // Counts that do not add up are reported and answered by a fresh sort.
    s.source.items.push_back(s.source.make('d'));
    s.source.items.push_back(s.source.make('0'));
    s.view->lines.clear();
    s.sorter.itemsInserted(s.source, {3});
    EXPECT_EQ(capture.count(), 1u);
    EXPECT_EQ(s.view->lines, (std::vector<std::string>{"reset"}));
    EXPECT_EQ(contents(s.sorter), "0abcd");
}

TEST(ChangedPositionsTest, AGivenPositionIsTakenOnlyWhenItHoldsTheElement) {
    CharSource source("abc");
    struct Probe : ListModelListener {
        void itemsChanged(const ListModel& model, const std::vector<void*>& items) override {
            found.push_back(model.findChangedItem(items, 0));
            given.push_back(model.givenPositionOfChangedItem(items, 0));
            const std::vector<void*> copy = items;
            given.push_back(model.givenPositionOfChangedItem(copy, 0)); // not the list delivered
        }
        void itemsInserted(const ListModel&, const std::vector<int>&) override {}
        void itemsRemoved(const ListModel&, const std::vector<int>&, const std::vector<void*>&) override {}
        std::vector<int> found;
        std::vector<int> given;
    } probe;
    source.addListModelListener(probe);
    source.notifyItemChanged(source.items[2], 2);
    source.notifyItemChanged(source.items[2], 0); // stale: searched
    source.notifyItemChanged(source.items[2]);
    {
        AssertionCapture capture;
        source.notifyItemsChanged({source.items[1]}, {}); // unequal lists go without positions
        EXPECT_EQ(capture.count(), 1u);
    }
    EXPECT_EQ(probe.found, (std::vector<int>{2, 2, 2, 1}));
    EXPECT_EQ(probe.given, (std::vector<int>{2, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(source.searches, 3);
    source.removeListModelListener(probe);
}

TEST(ChangedPositionsTest, ANestedChangeLeavesTheOuterPositionsInPlace) {
    CharSource source("abc");
    struct Nester : ListModelListener {
        explicit Nester(CharSource& source) : source(source) {}
        void itemsChanged(const ListModel& model, const std::vector<void*>& items) override {
            if (items.front() == source.items[0]) {
                source.notifyItemChanged(source.items[1], 1);
            }
            found.push_back(model.givenPositionOfChangedItem(items, 0));
        }
        void itemsInserted(const ListModel&, const std::vector<int>&) override {}
        void itemsRemoved(const ListModel&, const std::vector<int>&, const std::vector<void*>&) override {}
        CharSource& source;
        std::vector<int> found;
    } nester(source);
    source.addListModelListener(nester);
    source.notifyItemChanged(source.items[0], 0);
    EXPECT_EQ(nester.found, (std::vector<int>{1, 0}));
    source.removeListModelListener(nester);
}

// Random sources, random batches of every kind of update: after each step the sorter shows
// a stable sort of what it sorts, and a view that applied each report holds the same.
TEST(TableSorterTest, RandomUpdatesMatchAFreshStableSort) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
        const bool throughFilter = seed % 2 == 0;
        SCOPED_TRACE(throughFilter ? "source, filter, sorter" : "source, sorter");
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto pick = [&](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); };
        // Few distinct keys, so that ties are common.
        const auto letter = [&] { return static_cast<char>((pick(2) == 0 ? 'a' : 'A') + pick(26)); };
        std::string initial;
        for (int i = 0; i < 40; ++i) {
            initial += letter();
        }
        CharSource source(initial);
        EarlyLetters filterPred;
        FilterModel filter(filterPred);
        CaseBlindComparator key;
        CaseComparator upperFirst;
        TableSorter sorter(2);
        sorter.getDefaultPredicate().setKey(key, true);
        ListModel* pSorted = &source;
        if (throughFilter) {
            filter.setListModel(source);
            pSorted = &filter;
        }
        sorter.setListModel(*pSorted);
        Shadow view(sorter);

        for (int step = 0; step < 3000; ++step) {
            const int size = source.getSize();
            const int kind = pick(20);
            const int count = pick(4) == 0 ? 1 + pick(6) : 1;
            std::string what;
            if (kind < 5 || size < 5) {
                std::vector<std::pair<int, char>> inserts;
                for (int i = 0; i < count; ++i) {
                    inserts.emplace_back(pick(size + 1), letter());
                }
                std::sort(inserts.begin(), inserts.end());
                // Positions after the insertion, distinct.
                for (std::size_t i = 0; i < inserts.size(); ++i) {
                    inserts[i].first += static_cast<int>(i);
                }
                std::shuffle(inserts.begin(), inserts.end(), random);
                source.insert(inserts);
                what = "insert";
            } else if (kind < 9) {
                std::vector<int> positions;
                for (int i = 0; i < count; ++i) {
                    positions.push_back(pick(size));
                }
                std::sort(positions.begin(), positions.end());
                positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
                source.remove(positions);
                what = "remove";
            } else if (kind < 16) {
                std::vector<std::pair<int, char>> changes;
                for (int i = 0; i < count; ++i) {
                    changes.emplace_back(pick(size), letter());
                }
                std::sort(changes.begin(), changes.end());
                changes.erase(std::unique(changes.begin(), changes.end(),
                                          [](const auto& a, const auto& b) { return a.first == b.first; }),
                              changes.end());
                source.change(changes, pick(2) == 0);
                what = "change";
            } else if (kind < 18) {
                // The filter follows moves only as the removals and insertions of a transaction.
                if (throughFilter || pick(2) == 0) {
                    source.move(pick(size), pick(size));
                } else {
                    source.moveAlone(pick(size), pick(size));
                }
                what = "move";
            } else if (kind < 19) {
                // A key change re-sorts without a report: views re-read.
                sorter.getDefaultPredicate().setKey(pick(2) == 0 ? static_cast<const VComparator&>(key) : upperFirst,
                                                    KeyPred::Reverse);
                view.reload();
                what = "key";
            } else if (pick(3) == 0) {
                std::string text = source.text();
                std::shuffle(text.begin(), text.end(), random);
                source.reset(text.substr(0, static_cast<std::size_t>(pick(static_cast<int>(text.size()) + 1))));
                what = "reset";
            } else {
                // Most elements stay, some swap places, change or go, some come.
                for (int i = 0; i < count; ++i) {
                    std::swap(source.items[static_cast<std::size_t>(pick(size))],
                              source.items[static_cast<std::size_t>(pick(size))]);
                    *static_cast<char*>(source.items[static_cast<std::size_t>(pick(size))]) = letter();
                }
                source.items.erase(source.items.begin() + pick(size));
                source.items.insert(source.items.begin() + pick(size), source.make(letter()));
                source.notifyModelChanged();
                what = "reset keeping elements";
            }
            const std::string expected = expectedOrder(*pSorted, *sorter.getSortPredicate());
            ASSERT_EQ(contents(sorter), expected) << "step " << step << " (" << what << ")";
            ASSERT_EQ(view.text(), expected) << "step " << step << " (" << what << ") reports "
                                             << ::testing::PrintToString(view.lines);
            for (int display = 0; display < sorter.getSize(); ++display) {
                ASSERT_EQ(sorter.displayIndexFromDataIndex(sorter.dataIndexFromDisplayIndex(display)), display);
            }
            view.lines.clear();
        }
        sorter.clearListModel();
        filter.clearListModel();
    }
}

} // namespace
