#include <gtest/gtest.h>

#include "Utils/Model/VParam/Lists/PaddedArrayParamListModel.h"
#include "Utils/Model/VParam/Lists/tests/ArrayListTestSupport.h"

namespace {

using array_lists_test::describeElement;
using array_lists_test::EventRecorder;
using Events = std::vector<std::string>;

struct Layout {
    bool incremental;
    bool padToMaximum;
    const char* rows;
};

class PaddedArrayParamListModelTest : public ::testing::Test, protected array_lists_test::ArrayFixture {
protected:
    // A row as "r<position>:<value>", a padding row's value as "_".
    static EventRecorder record(PaddedArrayParamListModel& model) {
        return EventRecorder(model, [&model](const void* item) {
            const auto* wrapper = static_cast<const PaddedArrayParamWrapper*>(item);
            const int position = model.indexOf(item);
            return "r" + (position < 0 ? std::string("?") : std::to_string(position)) + ":" +
                   (wrapper->hasValue() ? describeElement(wrapper->getValue()) : "_");
        });
    }
    // Per row, the value it shows or "_": "1,2,_,_".
    static std::string rowsOf(const PaddedArrayParamListModel& model) {
        std::string text;
        for (int i = 0; i < model.getSize(); ++i) {
            const PaddedArrayParamWrapper* row = model.getWrapperAt(i);
            text +=
                (i == 0 ? "" : ",") + (row->hasValue() ? describeElement(row->getValue()) : std::string("_"));
        }
        return text;
    }
    // Per row, the position in the array of the element it shows, or -1.
    static std::vector<int> elementPositions(const PaddedArrayParamListModel& model) {
        std::vector<int> positions;
        for (int i = 0; i < model.getSize(); ++i) {
            const AbstractParam* value = model.getWrapperAt(i)->getValue();
            positions.push_back(value == nullptr ? -1 : model.getArrayParam().indexOf(*value));
        }
        return positions;
    }
    static void fill(PaddedArrayParamWrapper& row, int value, bool notify) {
        row.createValue(notify);
        dynamic_cast<DoubleParam&>(*row.getValue()).setValue(value, false);
    }

    ArrayParamInfo m_upToFour{m_element, 0, 0, 4};
    std::unique_ptr<ArrayParam> m_array = makeArray(m_upToFour, {1, 2});
};

TEST_F(PaddedArrayParamListModelTest, RowsFollowTheLayoutAndTellNobody) {
    for (const Layout& layout : {Layout{false, true, "1,2,_,_"}, Layout{false, false, "1,2"},
                                 Layout{true, true, "1,2"}, Layout{true, false, "1,2"}}) {
        PaddedArrayParamListModel model(*m_array, layout.incremental, layout.padToMaximum);
        EXPECT_EQ(rowsOf(model), layout.rows) << layout.incremental << layout.padToMaximum;
        EXPECT_EQ(model.getElementAt(0), model.getWrapperAt(0));
        EXPECT_EQ(&model.getArrayParam(), m_array.get());
    }
    EXPECT_EQ(valuesOf(*m_array), "1,2");

    PaddedArrayParamListModel model(*m_array, false, true);
    ScopedLogCapture asserts(getAssertionLogger());
    EXPECT_EQ(model.getElementAt(4), nullptr);
    EXPECT_EQ(model.getWrapperAt(-1), nullptr);
    EXPECT_EQ(asserts.getMessages().size(), 2U);
}

TEST_F(PaddedArrayParamListModelTest, FillingAPaddingRowAppendsItsElement) {
    PaddedArrayParamListModel model(*m_array, false, true);
    auto recorder = record(model);
    PaddedArrayParamWrapper& row = *model.getWrapperAt(2);
    EXPECT_TRUE(row.ensureValue(true));
    EXPECT_EQ(row.getValue(), &m_array->at(2));
    EXPECT_EQ(elementPositions(model), (std::vector<int>{0, 1, 2, -1}));
    // Not incremental: the row only changed, no row was added.
    EXPECT_EQ(recorder.events(), (Events{"changed r2:0"}));

    EXPECT_FALSE(row.ensureValue(true));
    ScopedLogCapture asserts(getAssertionLogger());
    row.createValue(true);
    EXPECT_EQ(asserts.getMessages().size(), 1U);
    EXPECT_EQ(m_array->getSize(), 3);
    EXPECT_EQ(recorder.events().size(), 1U);
}

TEST_F(PaddedArrayParamListModelTest, IncrementalModelGrowsOnePaddingRowAsTheLastRowIsFilled) {
    PaddedArrayParamListModel model(*m_array, true, true);
    auto recorder = record(model);
    model.getWrapperAt(1)->clearValue();
    EXPECT_EQ(rowsOf(model), "1,_");
    EXPECT_EQ(recorder.events(), (Events{"changed r1:_"}));

    recorder.clear();
    fill(*model.getWrapperAt(1), 7, true);
    EXPECT_EQ(rowsOf(model), "1,7,_");
    EXPECT_EQ(recorder.events(), (Events{"changed r1:0", "inserted [2]"}));

    recorder.clear();
    fill(*model.getWrapperAt(2), 8, false);
    EXPECT_EQ(rowsOf(model), "1,7,8,_");
    fill(*model.getWrapperAt(3), 9, false);
    EXPECT_EQ(rowsOf(model), "1,7,8,9");  // the maximum: no further row
    EXPECT_TRUE(recorder.events().empty());
    EXPECT_EQ(valuesOf(*m_array), "1,7,8,9");
}

// A listener told that a row was filled removes that row, and its wrapper with it; the
// padding row appended behind it is still announced, at its position by then.
TEST_F(PaddedArrayParamListModelTest, AListenerMayRemoveTheRowItIsToldWasFilled) {
    struct RemoveChangedRow : EventRecorder {
        explicit RemoveChangedRow(PaddedArrayParamListModel& model)
            : EventRecorder(model, [](const void*) { return std::string(); }), m_model(model) {}
        void itemsChanged(const ListModel& model, const std::vector<void*>& items) override {
            EventRecorder::itemsChanged(model, items);
            m_model.removeAtIndex(m_model.indexOf(items.front()));
        }
        PaddedArrayParamListModel& m_model;
    };
    PaddedArrayParamListModel model(*m_array, true, false);
    model.getWrapperAt(1)->clearValue();
    RemoveChangedRow remover(model);
    model.getWrapperAt(1)->createValue(true);
    EXPECT_EQ(rowsOf(model), "1,_");
    EXPECT_EQ(valuesOf(*m_array), "1");
    EXPECT_EQ(remover.events(), (Events{"changed ", "removed [1] ", "inserted [1]"}));
}

TEST_F(PaddedArrayParamListModelTest, ClearingARowKeepsTheOtherRowsOnTheirElements) {
    m_array = makeArray(m_upToFour, {1, 2, 3});
    PaddedArrayParamListModel model(*m_array, false, true);
    auto recorder = record(model);
    model.getWrapperAt(0)->clearValue();
    EXPECT_EQ(rowsOf(model), "_,2,3,_");
    EXPECT_EQ(elementPositions(model), (std::vector<int>{-1, 0, 1, -1}));
    EXPECT_EQ(recorder.events(), (Events{"changed r0:_"}));

    // Refilled, the first row shows the element appended last.
    fill(*model.getWrapperAt(0), 4, true);
    EXPECT_EQ(elementPositions(model), (std::vector<int>{2, 0, 1, -1}));

    ScopedLogCapture asserts(getAssertionLogger());
    model.getWrapperAt(3)->clearValue();
    EXPECT_EQ(asserts.getMessages().size(), 1U);
    EXPECT_EQ(valuesOf(*m_array), "2,3,4");

    recorder.clear();
    model.clear();
    EXPECT_EQ(rowsOf(model), "_,_,_,_");
    EXPECT_EQ(m_array->getSize(), 0);
    EXPECT_EQ(recorder.events(), (Events{"changed r0:_", "changed r1:_", "changed r2:_"}));
}

TEST_F(PaddedArrayParamListModelTest, InsertingARowInsertsItsElementAtThatPosition) {
    PaddedArrayParamListModel model(*m_array, false, false);
    auto recorder = record(model);
    const AbstractParam* first = &m_array->at(0);
    EXPECT_TRUE(model.insertAt(0, true));
    EXPECT_EQ(rowsOf(model), "0,1,2");
    EXPECT_EQ(elementPositions(model), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(model.getWrapperAt(1)->getValue(), first);
    EXPECT_EQ(recorder.events(), (Events{"inserted [0]"}));

    EXPECT_TRUE(model.insertAt(-1, false));
    EXPECT_EQ(rowsOf(model), "0,1,2,0");
    EXPECT_EQ(recorder.events().size(), 1U);

    // As many rows as the array may hold elements: refused, nothing changes.
    EXPECT_FALSE(model.insertAt(0, true));
    EXPECT_EQ(valuesOf(*m_array), "0,1,2,0");
    EXPECT_EQ(recorder.events().size(), 1U);
}

TEST_F(PaddedArrayParamListModelTest, InsertionIsRefusedAtTheMaximumAndOutsideTheRows) {
    PaddedArrayParamListModel padded(*m_array, false, true);
    EXPECT_FALSE(padded.insertAt(0, true));
    EXPECT_EQ(m_array->getSize(), 2);

    PaddedArrayParamListModel plain(*m_array, false, false);
    ScopedLogCapture asserts(getAssertionLogger());
    EXPECT_FALSE(plain.insertAt(3, true));
    EXPECT_FALSE(plain.insertAt(-2, true));
    EXPECT_EQ(asserts.getMessages().size(), 2U);
    EXPECT_EQ(m_array->getSize(), 2);
}

TEST_F(PaddedArrayParamListModelTest, RemovingARowErasesItsElementAndReportsTheLiveWrapper) {
    m_array = makeArray(m_upToFour, {1, 2, 3});
    PaddedArrayParamListModel model(*m_array, false, false);
    auto recorder = record(model);
    for (const int outside : {-1, 3}) {
        EXPECT_FALSE(model.removeAtIndex(outside)) << outside;
    }
    EXPECT_TRUE(recorder.events().empty());

    EXPECT_TRUE(model.removeAtIndex(0));
    EXPECT_EQ(rowsOf(model), "2,3");
    EXPECT_EQ(elementPositions(model), (std::vector<int>{0, 1}));
    EXPECT_EQ(valuesOf(*m_array), "2,3");
    // The wrapper is read during the report; it no longer shows an element.
    EXPECT_EQ(recorder.events(), (Events{"removed [0] r?:_"}));
}

TEST_F(PaddedArrayParamListModelTest, RemovingAPaddingRowLeavesTheArrayAndMakesRoom) {
    PaddedArrayParamListModel model(*m_array, false, true);
    EXPECT_TRUE(model.removeAtIndex(2));
    EXPECT_EQ(rowsOf(model), "1,2,_");
    EXPECT_EQ(valuesOf(*m_array), "1,2");
    EXPECT_TRUE(model.insertAt(3, false));
    EXPECT_EQ(rowsOf(model), "1,2,_,0");
    EXPECT_EQ(elementPositions(model), (std::vector<int>{0, 1, -1, 2}));
}

// With a padding row between rows that hold values, an inserted row takes the element
// after those shown above it, and every other row keeps its element.
TEST_F(PaddedArrayParamListModelTest, InsertionBelowAPaddingRowKeepsEveryRowOnItsElement) {
    m_array = makeArray(m_upToFour, {1, 2, 3});
    PaddedArrayParamListModel model(*m_array, false, false);
    model.getWrapperAt(1)->clearValue();
    ASSERT_EQ(rowsOf(model), "1,_,3");
    EXPECT_TRUE(model.insertAt(2, true));
    EXPECT_EQ(rowsOf(model), "1,_,0,3");
    EXPECT_EQ(elementPositions(model), (std::vector<int>{0, -1, 1, 2}));
}

// The array refuses to go below its minimum: the row keeps its element, and rows and
// elements still match, whatever the erase handed back.
TEST_F(PaddedArrayParamListModelTest, ARefusedEraseKeepsTheRowInStepWithTheArray) {
    const ArrayParamInfo atLeastTwo(m_element, 2, 2, 4);
    m_array = makeArray(atLeastTwo, {1, 2});
    PaddedArrayParamListModel model(*m_array, false, true);
    auto recorder = record(model);
    ScopedLogCapture asserts(getAssertionLogger());
    EXPECT_FALSE(model.removeAtIndex(0));
    model.getWrapperAt(1)->clearValue();
    model.clear();
    EXPECT_EQ(rowsOf(model), "1,2,_,_");
    EXPECT_EQ(elementPositions(model), (std::vector<int>{0, 1, -1, -1}));
    EXPECT_EQ(asserts.getMessages().size(), 4U);
    EXPECT_TRUE(recorder.events().empty());
}

// An empty entry comes back from the array as null although it was erased: its row must
// go too, or every later row would show the wrong element.
TEST_F(PaddedArrayParamListModelTest, AnErasedEmptyEntryTakesItsRowAlong) {
    prependEmptyEntry(*m_array);
    PaddedArrayParamListModel model(*m_array, false, false);
    ASSERT_EQ(rowsOf(model), "-,1,2");
    EXPECT_TRUE(model.removeAtIndex(0));
    EXPECT_EQ(rowsOf(model), "1,2");
    EXPECT_EQ(elementPositions(model), (std::vector<int>{0, 1}));

    prependEmptyEntry(*m_array);
    PaddedArrayParamListModel cleared(*m_array, false, false);
    cleared.getWrapperAt(0)->clearValue();
    EXPECT_EQ(rowsOf(cleared), "_,1,2");
    EXPECT_EQ(elementPositions(cleared), (std::vector<int>{-1, 0, 1}));
}

TEST_F(PaddedArrayParamListModelTest, SetIndexRefusesPositionsOutsideTheArray) {
    PaddedArrayParamListModel model(*m_array, false, true);
    PaddedArrayParamWrapper& row = *model.getWrapperAt(3);
    ScopedLogCapture asserts(getAssertionLogger());
    row.setIndex(2);
    EXPECT_FALSE(row.hasValue());
    row.setIndex(1);
    EXPECT_EQ(row.getValue(), &m_array->at(1));
    row.setIndex(-1);
    EXPECT_FALSE(row.hasValue());
    EXPECT_EQ(asserts.getMessages().size(), 1U);
}

}  // namespace
