#include "Utils/Model/Lists/GeneralSelectionModel.h"
#include "Utils/Model/Lists/SingleSelectionModel.h"
#include "Utils/Model/Lists/ListModel.h"

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

char g_a = 'a', g_b = 'b', g_c = 'c', g_x = 'x';
const void* const A = &g_a;
const void* const B = &g_b;
const void* const C = &g_c;
const void* const X = &g_x;

using Selection = GeneralSelectionModel::Selection;

std::string letters(const Selection& selection) {
    std::string text;
    for (const void* pElement : selection) {
        text += pElement == nullptr ? '-' : *static_cast<const char*>(pElement);
    }
    return text;
}

// Counts the changes it hears and may act from within the callback.
class CountingListener : public SelectionModelListener {
public:
    void selectionChanged(const SelectionModel&) override {
        ++changes;
        if (onChanged) {
            onChanged();
        }
    }
    void onSelectionModelDestroyed(const SelectionModel& model) override {
        ++destroyedCalls;
        if (onDestroyed) {
            onDestroyed(model);
        }
    }

    int changes = 0;
    int destroyedCalls = 0;
    std::function<void()> onChanged;
    std::function<void(const SelectionModel&)> onDestroyed;
};

// A general model with a listener that unregisters before the model goes.
class GeneralSelectionTest : public ::testing::Test {
protected:
    GeneralSelectionTest() { model.addSelectionModelListener(listener); }
    ~GeneralSelectionTest() override { model.removeSelectionModelListener(listener); }

    // Selects without notifying and forgets earlier notifications.
    void given(const Selection& selection, bool allowMultiple = true) {
        model.setAllowMultipleSelection(true);
        model.setSelection(selection);
        model.setAllowMultipleSelection(allowMultiple);
        listener.changes = 0;
    }

    GeneralSelectionModel model;
    CountingListener listener;
};

struct Row {
    const char* name;
    Selection before;
    bool allowMultiple;
    std::function<void(GeneralSelectionModel&)> act;
    const char* after;
    int notifications;
};

TEST_F(GeneralSelectionTest, EachOperationChangesAndNotifiesAsExpected) {
    const Row rows[] = {
        {"set one over two", {A, B}, true, [](auto& m) { EXPECT_TRUE(m.setSelection(B, true)); }, "b", 1},
        {"set the one selected", {B}, true, [](auto& m) { EXPECT_FALSE(m.setSelection(B, true)); }, "b", 0},
        {"set without notify", {A}, true, [](auto& m) { EXPECT_TRUE(m.setSelection(B, false)); }, "b", 0},
        {"set null clears", {A, B}, true, [](auto& m) { EXPECT_TRUE(m.setSelection(nullptr, true)); }, "", 1},
        {"set null on empty", {}, true, [](auto& m) { EXPECT_FALSE(m.setSelection(nullptr, true)); }, "", 0},
        {"clear silently", {A, B}, true, [](auto& m) { EXPECT_TRUE(m.clearSelection(false)); }, "", 0},
        {"clear empty", {}, true, [](auto& m) { EXPECT_FALSE(m.clearSelection(true)); }, "", 0},
        {"sequence equal", {A, B}, true, [](auto& m) { m.setSelection(Selection{A, B}); }, "ab", 0},
        {"sequence reordered", {A, B}, true, [](auto& m) { m.setSelection(Selection{B, A}); }, "ba", 1},
        {"sequence single mode", {}, false, [](auto& m) { m.setSelection(Selection{B, C}); }, "b", 1},
        {"array multiple", {}, true, [](auto& m) { const void* e[] = {A, B}; m.setSelection(e, 2); }, "ab", 1},
        {"array single mode", {}, false, [](auto& m) { const void* e[] = {A, B}; m.setSelection(e, 2); }, "a", 1},
        {"array empty single", {A}, false, [](auto& m) { m.setSelection(nullptr, 0); }, "", 1},
        {"add multiple", {A}, true, [](auto& m) { m.addToSelection(Selection{B, A}); }, "aba", 1},
        {"add nothing", {A}, true, [](auto& m) { m.addToSelection(Selection{}); }, "a", 0},
        {"add single, taken", {A}, false, [](auto& m) { m.addToSelection(Selection{B, C}); }, "a", 0},
        {"add single, empty", {}, false, [](auto& m) { m.addToSelection(Selection{B, C}); }, "b", 1},
        {"add array", {A}, true, [](auto& m) { const void* e[] = {C}; m.addToSelection(e, 1); }, "ac", 1},
        {"remove absent", {A}, true, [](auto& m) { m.removeFromSelection(Selection{X}); }, "a", 0},
        {"remove first copies", {A, B, A}, true, [](auto& m) { m.removeFromSelection(Selection{A, B}); }, "a", 1},
        {"remove array", {A, B}, true, [](auto& m) { const void* e[] = {B, X}; m.removeFromSelection(e, 2); }, "a", 1},
        {"single mode off", {A, B, C}, true, [](auto& m) { m.setAllowMultipleSelection(false); }, "a", 1},
        {"single mode, one", {A}, true, [](auto& m) { m.setAllowMultipleSelection(false); }, "a", 0},
        {"item changed", {A}, true, [](auto& m) { m.notifySelectedItemChanged(); }, "a", 1},
        {"item changed, none", {}, true, [](auto& m) { m.notifySelectedItemChanged(); }, "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        given(row.before, row.allowMultiple);
        row.act(model);
        EXPECT_EQ(letters(model.getCompleteSelection()), row.after);
        EXPECT_EQ(listener.changes, row.notifications);
        EXPECT_EQ(model.getSelection(), model.getCompleteSelection().empty() ? nullptr : model.getCompleteSelection()[0]);
    }
}

TEST_F(GeneralSelectionTest, BrokenArraysAreReportedAndTakenAsEmpty) {
    struct Case {
        const char* name;
        std::function<void(GeneralSelectionModel&)> act;
        const char* after;
    };
    const Case cases[] = {
        {"set, negative count", [](auto& m) { const void* e[] = {A}; m.setSelection(e, -1); }, ""},
        {"set, null array", [](auto& m) { m.setSelection(static_cast<const void* const*>(nullptr), 2); }, ""},
        {"add, negative count", [](auto& m) { const void* e[] = {C}; m.addToSelection(e, -3); }, "ab"},
        {"remove, null array", [](auto& m) { m.removeFromSelection(nullptr, 1); }, "ab"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        given({A, B});
        AssertionCapture assertions;
        row.act(model);
        EXPECT_EQ(assertions.count(), 1U);
        EXPECT_EQ(letters(model.getCompleteSelection()), row.after);
    }
}

TEST_F(GeneralSelectionTest, ComparesWithASequenceInOrder) {
    given({A, B, A});
    EXPECT_TRUE(model == (Selection{A, B, A}));
    EXPECT_FALSE(model == (Selection{B, A, A}));
    EXPECT_FALSE(model == (Selection{A, B}));
    EXPECT_TRUE(model.isElementSelected(B));
    EXPECT_FALSE(model.isElementSelected(X));
}

TEST(SingleSelectionModel, ChangesOnlyWhenTheElementDiffers) {
    SingleSelectionModel model(A);
    CountingListener listener;
    model.addSelectionModelListener(listener);

    EXPECT_FALSE(model.setSelection(A, true));
    EXPECT_EQ(listener.changes, 0);
    EXPECT_TRUE(model.setSelection(B, true));
    EXPECT_EQ(listener.changes, 1);
    EXPECT_TRUE(model.isElementSelected(B));
    EXPECT_FALSE(model.isElementSelected(A));
    EXPECT_TRUE(model.clearSelection(false));
    EXPECT_EQ(listener.changes, 1);
    EXPECT_FALSE(model.clearSelection(true));
    EXPECT_EQ(model.getSelection(), nullptr);
    model.notifySelectedItemChanged();
    EXPECT_EQ(listener.changes, 1);

    model.removeSelectionModelListener(listener);
}

TEST(SelectionModelListeners, AreToldInOrderAndMayUnregisterDuringAPass) {
    SingleSelectionModel model;
    CountingListener first, second, third;
    std::string order;
    first.onChanged = [&] {
        order += '1';
        model.removeSelectionModelListener(first);
        model.removeSelectionModelListener(second);
    };
    second.onChanged = [&] { order += '2'; };
    third.onChanged = [&] { order += '3'; };
    for (CountingListener* pListener : {&first, &second, &third}) {
        model.addSelectionModelListener(*pListener);
    }

    model.setSelection(A, true);
    model.setSelection(B, true);

    EXPECT_EQ(order, "133");
    model.removeSelectionModelListener(third);
}

TEST(SelectionModelListeners, RemovingAnUnregisteredListenerIsReported) {
    SingleSelectionModel model;
    CountingListener listener;
    AssertionCapture assertions;
    model.removeSelectionModelListener(listener);
    ASSERT_EQ(assertions.count(), 1U);
    EXPECT_NE(assertions.reports()[0].find("SelectionModel::removeSelectionModelListener"), std::string::npos);
}

TEST(SelectionModelListeners, ARemainingListenerIsLoggedAndToldOfTheDestruction) {
    ScopedLogCapture log(VLogger::getLogger(u"SelectionModel"));
    CountingListener stays, unregisters;
    const SelectionModel* pToldAbout = nullptr;
    {
        GeneralSelectionModel model;
        model.addSelectionModelListener(stays);
        model.addSelectionModelListener(unregisters);
        unregisters.onDestroyed = [&](const SelectionModel& m) {
            pToldAbout = &m;
            // Still a valid call: the model walks a copy of its listeners.
            model.removeSelectionModelListener(unregisters);
        };
        model.setSelection(A, false);
    }
    EXPECT_EQ(stays.destroyedCalls, 1);
    EXPECT_EQ(unregisters.destroyedCalls, 1);
    EXPECT_NE(pToldAbout, nullptr);
    ASSERT_EQ(log.getMessages().size(), 1U);
    const std::string message = log.getMessages()[0].toUtf8();
    EXPECT_NE(message.find("Remaining selection model listener:"), std::string::npos) << message;
    EXPECT_NE(message.find("CountingListener"), std::string::npos) << message;
}

// The selection holds elements, not positions: inserting rows leaves it as it is, and a
// view that drops removed rows from the selection tells its listeners once.
class RowList : public ListModel {
public:
    void* getElementAt(int index) const override { return rows.at(static_cast<std::size_t>(index)); }
    int getSize() const override { return static_cast<int>(rows.size()); }
    void insert(int index, char* pRow) {
        rows.insert(rows.begin() + index, pRow);
        notifyItemInserted(index);
    }
    void remove(const std::vector<int>& ascending) {
        std::vector<void*> removed;
        for (auto it = ascending.rbegin(); it != ascending.rend(); ++it) {
            removed.insert(removed.begin(), rows[static_cast<std::size_t>(*it)]);
            rows.erase(rows.begin() + *it);
        }
        notifyItemsRemoved(ascending, removed);
    }

    std::vector<void*> rows;
};

class SelectionFollowingList : public ListModelListener {
public:
    explicit SelectionFollowingList(GeneralSelectionModel& selection) : m_selection(selection) {}
    void itemsChanged(const ListModel&, const std::vector<void*>&) override {}
    void itemsInserted(const ListModel&, const std::vector<int>&) override {}
    void itemsRemoved(const ListModel&, const std::vector<int>&, const std::vector<void*>& items) override {
        m_selection.removeFromSelection(Selection(items.begin(), items.end()));
    }

private:
    GeneralSelectionModel& m_selection;
};

TEST_F(GeneralSelectionTest, StaysInStepWithInsertionsAndRemovalsOfTheList) {
    char rows[] = {'a', 'b', 'c', 'x'};
    RowList list;
    list.insert(0, &rows[0]);
    list.insert(1, &rows[1]);
    SelectionFollowingList follower(model);
    list.addListModelListener(follower);
    given({list.getElementAt(1)});

    list.insert(0, &rows[2]);
    list.insert(3, &rows[3]);
    EXPECT_EQ(listener.changes, 0);
    EXPECT_EQ(model.getSelection(), list.getElementAt(2));

    list.remove({0, 1});
    EXPECT_EQ(listener.changes, 0) << "neither removed row was selected";
    list.remove({0});
    EXPECT_EQ(listener.changes, 1);
    EXPECT_EQ(model.getSelection(), nullptr);

    list.removeListModelListener(follower);
}

}  // namespace
