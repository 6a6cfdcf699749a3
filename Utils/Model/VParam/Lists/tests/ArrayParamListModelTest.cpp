#include <gtest/gtest.h>

#include "Utils/Model/VParam/Lists/ArrayParamListModel.h"
#include "Utils/Model/VParam/Lists/tests/ArrayListTestSupport.h"
#include "Utils/Model/VParam/RangeExceptions.h"

namespace {

using array_lists_test::describeElement;
using array_lists_test::EventRecorder;
using Events = std::vector<std::string>;

class ArrayParamListModelTest : public ::testing::Test, protected array_lists_test::ArrayFixture {
protected:
    static EventRecorder record(ArrayParamListModel& model) {
        return EventRecorder(
            model, [](const void* item) { return describeElement(static_cast<const AbstractParam*>(item)); });
    }

    ArrayParamInfo m_info{m_element, 0, 2, 6};
    std::unique_ptr<ArrayParam> m_array = makeArray(m_info, {1, 2, 3, 4, 5});
    ArrayParamListModel m_model{*m_array};
};

TEST_F(ArrayParamListModelTest, ItemsAreTheArrayElementsAndOutsidePositionsAreReported) {
    EXPECT_EQ(m_model.getSize(), 5);
    EXPECT_EQ(&m_model.getArrayParam(), m_array.get());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m_model.getElementAt(i), &m_array->at(i));
        EXPECT_EQ(m_model.getParamAt(i), &m_array->at(i));
        EXPECT_EQ(m_model.getEditableParamAt(i), &m_array->at(i));
    }
    ScopedLogCapture asserts(getAssertionLogger());
    for (const int outside : {-1, 5}) {
        EXPECT_EQ(m_model.getElementAt(outside), nullptr);
        EXPECT_EQ(m_model.getParamAt(outside), nullptr);
        EXPECT_EQ(m_model.getEditableParamAt(outside), nullptr);
    }
    EXPECT_EQ(asserts.getMessages().size(), 6U);
}

TEST_F(ArrayParamListModelTest, CopiesShowTheSameArrayWithoutTheListeners) {
    auto recorder = record(m_model);
    ArrayParamListModel copy(m_model);
    ArrayParamListModel moved(std::move(copy));
    EXPECT_EQ(&moved.getArrayParam(), m_array.get());
    moved.setArraySize(4, nullptr);
    EXPECT_EQ(m_model.getSize(), 4);
    EXPECT_TRUE(recorder.events().empty());
}

TEST_F(ArrayParamListModelTest, ShrinkingReportsTheRemovedElementsWhileTheyAreAlive) {
    auto recorder = record(m_model);
    m_model.setArraySize(3, nullptr);
    EXPECT_EQ(recorder.events(), (Events{"removed [3,4] 4,5"}));
    EXPECT_EQ(valuesOf(*m_array), "1,2,3");
}

TEST_F(ArrayParamListModelTest, GrowingReportsTheNewPositions) {
    m_array->setSize(3);
    auto recorder = record(m_model);
    m_model.setArraySize(5, nullptr);
    EXPECT_EQ(recorder.events(), (Events{"inserted [3,4]"}));
    EXPECT_EQ(valuesOf(*m_array), "1,2,3,0,0");
}

TEST_F(ArrayParamListModelTest, TheCurrentSizeIsReportedAndTellsNobody) {
    auto recorder = record(m_model);
    ScopedLogCapture asserts(getAssertionLogger());
    m_model.setArraySize(5, nullptr);
    EXPECT_EQ(asserts.getMessages().size(), 1U);
    EXPECT_TRUE(recorder.events().empty());
}

TEST_F(ArrayParamListModelTest, SizesOutsideTheLimitsRaiseBeforeAnyChange) {
    auto recorder = record(m_model);
    for (const int size : {1, 7}) {
        EXPECT_THROW(m_model.setArraySize(size, nullptr), IntegerRangeException) << size;
    }
    EXPECT_EQ(valuesOf(*m_array), "1,2,3,4,5");
    EXPECT_TRUE(recorder.events().empty());
}

TEST_F(ArrayParamListModelTest, EraseReportsEachElementAtItsOldPositionWhileItIsAlive) {
    auto recorder = record(m_model);
    m_model.erase({1, 3});
    EXPECT_EQ(recorder.events(), (Events{"removed [1,3] 2,4"}));
    EXPECT_EQ(valuesOf(*m_array), "1,3,5");

    m_model.erase({});
    EXPECT_EQ(recorder.events().size(), 1U);
}

TEST_F(ArrayParamListModelTest, PositionsThatDoNotAscendAreReportedAndEraseNothing) {
    auto recorder = record(m_model);
    ScopedLogCapture asserts(getAssertionLogger());
    for (const std::vector<int>& positions : {std::vector<int>{3, 1}, std::vector<int>{2, 2}}) {
        m_model.erase(positions);
    }
    EXPECT_EQ(asserts.getMessages().size(), 2U);
    EXPECT_EQ(valuesOf(*m_array), "1,2,3,4,5");
    EXPECT_TRUE(recorder.events().empty());
}

// The array refuses to go below its minimum of two: the elements it keeps stay in the
// model and out of the report, and the model still matches the array.
TEST_F(ArrayParamListModelTest, ARefusedEraseKeepsItsElementAndLeavesTheReport) {
    auto recorder = record(m_model);
    ScopedLogCapture asserts(getAssertionLogger());
    m_model.erase({0, 1, 2, 3, 9});
    EXPECT_EQ(recorder.events(), (Events{"removed [1,2,3] 2,3,4"}));
    EXPECT_EQ(valuesOf(*m_array), "1,5");
    EXPECT_EQ(asserts.getMessages().size(), 2U);  // position 9, then 0 at the minimum

    m_model.erase({0});
    EXPECT_EQ(recorder.events().size(), 1U);
}

// An empty entry comes back from the array as null although it was erased: the model
// must still report it, or its listeners would count one row more than the array holds.
TEST_F(ArrayParamListModelTest, AnErasedEmptyEntryIsReportedAsRemoved) {
    prependEmptyEntry(*m_array);
    auto recorder = record(m_model);
    m_model.erase({0, 1});
    EXPECT_EQ(recorder.events(), (Events{"removed [0,1] -,1"}));
    EXPECT_EQ(m_model.getSize(), 4);
}

}  // namespace
