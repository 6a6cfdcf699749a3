#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/VParam/Kinds/ArrayParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParamInfo.h"
#include "Utils/Model/VParam/RangeExceptions.h"

namespace {

constexpr std::uint16_t kArrayId = 900;

class ArrayParamTest : public ::testing::Test {
protected:
    // Arrays of double values; an array and its elements share the id.
    std::unique_ptr<ArrayParam> makeArray(const ArrayParamInfo& info, std::vector<double> values) {
        auto array = std::make_unique<ArrayParam>(info, static_cast<std::int32_t>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i) {
            value(*array, i).setValue(values[i], false);
        }
        return array;
    }
    static DoubleParam& value(ArrayParam& array, std::size_t i) {
        return dynamic_cast<DoubleParam&>(array.at(static_cast<std::int32_t>(i)));
    }
    static std::vector<double> values(const ArrayParam& array) {
        std::vector<double> out;
        for (const auto& e : array) {
            out.push_back(dynamic_cast<const DoubleParam&>(*e).getValue());
        }
        return out;
    }
    static VParamKey key(std::uint16_t index) { return VParamKey(std::vector<std::uint16_t>{kArrayId, index}); }

    ScopedStringTable m_texts{makeEnglishCoreStringTable()};
    DoubleParamInfo m_element{kArrayId, 0.0, 0, 0, u"Level", false, false, -100.0, 100.0};
    ArrayParamInfo m_small{m_element, 2, 1, 4};
    ArrayParamInfo m_wide{m_element, 0, 0, 10};
};

TEST_F(ArrayParamTest, SizeLimitsAreEnforcedBeforeAnyChange) {
    auto created = m_small.createAbsParam();
    auto& array = dynamic_cast<ArrayParam&>(*created);
    EXPECT_EQ(array.getSize(), 2);
    EXPECT_THROW(array.setSize(5), IntegerRangeException);
    EXPECT_THROW(array.setSize(0), IntegerRangeException);
    EXPECT_EQ(array.getSize(), 2);
    array.setSize(4);
    EXPECT_EQ(array.getSize(), 4);
    EXPECT_EQ(ArrayParam(m_small, 9).getSize(), 0);  // reported, starts empty
}

TEST_F(ArrayParamTest, ShrinkCanHandBackTheRemovedElementsInOrder) {
    auto array = makeArray(m_small, {1, 2, 3, 4});
    const AbstractParam* third = &array->at(2);
    ArrayParam::ElementList removed;
    array->setSize(2, nullptr, removed);
    EXPECT_EQ(values(*array), (std::vector<double>{1, 2}));
    ASSERT_EQ(removed.size(), 2U);
    EXPECT_EQ(removed[0].get(), third);
    EXPECT_DOUBLE_EQ(dynamic_cast<const DoubleParam&>(*removed[1]).getValue(), 4.0);

    ArrayParam::ElementList untouched;
    EXPECT_THROW(array->setSize(0, nullptr, untouched), IntegerRangeException);
    array->setSize(3, nullptr, untouched);
    EXPECT_EQ(array->getSize(), 3);
    EXPECT_TRUE(untouched.empty());
}

TEST_F(ArrayParamTest, EraseRespectsMinimumAndHandsBackTheElement) {
    auto array = makeArray(m_small, {1});
    EXPECT_EQ(array->erase(0), nullptr);
    EXPECT_EQ(array->getSize(), 1);
    array->add();
    const AbstractParam* second = &array->at(1);
    ArrayParam::Element removed = array->erase(1);
    EXPECT_EQ(removed.get(), second);
    EXPECT_EQ(array->erase(5), nullptr);
}

TEST_F(ArrayParamTest, InsertBeforeChecksPositionAndGrowsAFullArray) {
    auto array = makeArray(m_small, {1, 2, 3, 4});
    EXPECT_EQ(array->insertBefore(7), nullptr);
    EXPECT_EQ(array->insertBefore(-1), nullptr);
    EXPECT_NE(array->insertBefore(0), nullptr);  // full: reported, inserted anyway
    EXPECT_EQ(array->getSize(), 5);
    EXPECT_EQ((*array)[5], nullptr);
}

TEST_F(ArrayParamTest, AddParametersPutsTheListFirst) {
    auto array = makeArray(m_small, {9});
    ArrayParam::ElementList list;
    list.push_back(std::make_unique<DoubleParam>(m_element, 1));
    list.push_back(std::make_unique<DoubleParam>(m_element, 2));
    array->addParameters(list, true);
    EXPECT_EQ(values(*array), (std::vector<double>{1, 2, 9}));
    EXPECT_TRUE(list.empty());
    list.push_back(std::make_unique<DoubleParam>(m_element, 3));
    list.push_back(std::make_unique<DoubleParam>(m_element, 4));
    EXPECT_THROW(array->addParameters(list, true), IntegerRangeException);
    EXPECT_EQ(list.size(), 2U);
    EXPECT_EQ(array->getSize(), 3);
}

TEST_F(ArrayParamTest, TextEqualityAndStableSort) {
    auto array = makeArray(m_small, {5, 7});
    EXPECT_EQ(array->toString(), u"1: 5.000 2: 7.000 ");
    EXPECT_TRUE(*array == *makeArray(m_small, {5, 7}));
    EXPECT_FALSE(*array == *makeArray(m_small, {5, 7, 7}));
    EXPECT_FALSE(*array == *makeArray(m_small, {5, 8}));

    auto many = makeArray(m_wide, {3, 1, 2, 1});
    const AbstractParam* firstOne = &many->at(1);
    struct ByValue : ArrayParamSortPred {
        bool operator()(const AbstractParam& a, const AbstractParam& b) const override {
            return dynamic_cast<const DoubleParam&>(a).getValue() < dynamic_cast<const DoubleParam&>(b).getValue();
        }
    };
    many->sort(ByValue());
    EXPECT_EQ(values(*many), (std::vector<double>{1, 1, 2, 3}));
    EXPECT_EQ(&many->at(0), firstOne);
}

TEST_F(ArrayParamTest, LookupByFullKeysIncludingIndexZeroAndTheArraysOwnId) {
    auto array = makeArray(m_wide, {1, 2, 3});
    VParamKey whole(kArrayId);
    EXPECT_EQ(array->getParam(whole), array.get());
    VParamKey first = key(0);
    EXPECT_EQ(array->getParam(first), &array->at(0));
    VParamKey second = key(1);
    EXPECT_EQ(array->getParam(second), &array->at(1));
    VParamKey beyond = key(7);
    EXPECT_EQ(array->getParam(beyond), nullptr);

    // An array whose id is 2: the key (2, 2) names element 2, not the array.
    DoubleParamInfo smallIdElement(2, 0.0, 0, 0, u"X", false, false, -100.0, 100.0);
    ArrayParamInfo smallIdInfo(smallIdElement, 3, 0, 10);
    ArrayParam smallIdArray(smallIdInfo, 3);
    VParamKey twoTwo(std::vector<std::uint16_t>{2, 2});
    EXPECT_EQ(smallIdArray.getParam(twoTwo), &smallIdArray.at(2));
}

TEST_F(ArrayParamTest, DifferencesAreFullKeys) {
    const auto a = makeArray(m_wide, {1, 2, 3});
    const auto b = makeArray(m_wide, {1, 5});
    EXPECT_EQ(a->getDifferences(*b), (VParamKeyList{key(1), key(2)}));
    EXPECT_TRUE(a->getDifferences(*a).empty());
    // A difference in element 0 is reported, not lost.
    EXPECT_EQ(makeArray(m_wide, {9, 2})->getDifferences(*makeArray(m_wide, {1, 2})), (VParamKeyList{key(0)}));
}

TEST_F(ArrayParamTest, WholeAssignmentGrowsAndReportsChangedElements) {
    auto target = makeArray(m_wide, {1, 7});
    const auto source = makeArray(m_wide, {1, 2, 3});
    const VParamKeyList changed = target->assignParameterData(*source, nullptr, nullptr);
    EXPECT_EQ(values(*target), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(changed, (VParamKeyList{key(1), key(2)}));

    const auto shorter = makeArray(m_wide, {4});
    EXPECT_EQ(target->assignParameterData(*shorter, nullptr, nullptr), (VParamKeyList{key(0), key(1), key(2)}));
    EXPECT_EQ(values(*target), (std::vector<double>{4}));
}

TEST_F(ArrayParamTest, WholeAssignmentBeyondTheLimitsChangesNothing) {
    auto target = makeArray(m_small, {1, 2});
    const auto source = makeArray(m_wide, {5, 6, 7, 8, 9});
    EXPECT_THROW(target->assignParameterData(*source, nullptr, nullptr), IntegerRangeException);
    EXPECT_EQ(values(*target), (std::vector<double>{1, 2}));
}

TEST_F(ArrayParamTest, KeyedAssignmentPutsElementIAtI) {
    auto target = makeArray(m_wide, {0, 0, 0});
    const auto source = makeArray(m_wide, {10, 11, 12, 13});
    const VParamKeyList keys{key(1), key(3)};
    EXPECT_EQ(target->assignParameterData(*source, &keys, nullptr), (VParamKeyList{key(1), key(3)}));
    EXPECT_EQ(values(*target), (std::vector<double>{0, 11, 0, 13}));

    // Only element 5 asked for: element 4 comes along so that 5 lands at position 5.
    auto shortTarget = makeArray(m_wide, {0, 0, 0, 0});
    const auto longSource = makeArray(m_wide, {10, 11, 12, 13, 14, 15});
    const VParamKeyList onlyFive{key(5)};
    EXPECT_EQ(shortTarget->assignParameterData(*longSource, &onlyFive, nullptr), (VParamKeyList{key(4), key(5)}));
    EXPECT_EQ(values(*shortTarget), (std::vector<double>{0, 0, 0, 0, 14, 15}));
}

TEST_F(ArrayParamTest, KeyOfTheArrayItselfAmongElementKeysIsReportedAndSkipped) {
    auto target = makeArray(m_wide, {0, 0, 0});
    const auto source = makeArray(m_wide, {10, 11, 12, 13});
    const VParamKeyList keys{key(1), VParamKey(kArrayId)};
    ScopedLogCapture asserts(getAssertionLogger());
    EXPECT_EQ(target->assignParameterData(*source, &keys, nullptr), (VParamKeyList{key(1)}));
    EXPECT_EQ(values(*target), (std::vector<double>{0, 11, 0}));
    ASSERT_EQ(asserts.getMessages().size(), 1U);
    EXPECT_NE(asserts.getMessages()[0].toUtf8().find("!it->isLastLevel()"), std::string::npos);
}

TEST_F(ArrayParamTest, KeyedAssignmentRemovesWhatTheSourceLacks) {
    auto target = makeArray(m_wide, {0, 1, 2});
    const auto source = makeArray(m_wide, {0, 1});
    const VParamKeyList keys{key(2)};
    EXPECT_EQ(target->assignParameterData(*source, &keys, nullptr), (VParamKeyList{key(2)}));
    EXPECT_EQ(values(*target), (std::vector<double>{0, 1}));

    auto atMinimum = makeArray(m_small, {0});
    atMinimum->add();
    const auto one = makeArray(m_small, {0});
    const VParamKeyList both{key(0), key(1)};
    // Predicted size 1 is within [1, 4].
    EXPECT_NO_THROW(atMinimum->assignParameterData(*one, &both, nullptr));
    EXPECT_EQ(atMinimum->getSize(), 1);
}

TEST_F(ArrayParamTest, MutateStopsWhenTheMinimumRefusesAnErase) {
    auto array = makeArray(m_small, {1, 2, 3});
    ArrayParamInfo looser(m_element, 0, 0, 10);
    ArrayParam empty(looser, 0);
    array->mutateUsing(empty);  // would shrink below 1: one erase refused, no endless loop
    EXPECT_EQ(array->getSize(), 1);
    EXPECT_EQ(&array->getArrayParamInfo(), &looser);
}

TEST_F(ArrayParamTest, InfoDump) {
    ArrayParamInfo info(m_element, 2, 0, 8);
    EXPECT_EQ(info.serializeToXML(-1), u"[ArrayParamInfo]");
    const InternationalString dump = info.serializeToXML(1);
    EXPECT_EQ(dump.find(u"\t<ParamContainerArray "), 0U);
    EXPECT_NE(dump.find(u"\n\t\t<Initial>2</Initial>\n\t\t<Min>0</Min>\n\t\t<Max>8</Max>\n\t</ParamContainerArray>\n"),
              InternationalString::npos);
}

}  // namespace

#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"

namespace {

// A mixed array holds elements of several descriptions; assigning an element of another
// kind replaces it with a copy.
TEST(MixedArrayParam, AssignmentReplacesElementsOfAnotherKind) {
    const ScopedStringTable texts(makeEnglishCoreStringTable());
    const DoubleParamInfo number(700, 0.0, 0, 0, u"Entry", false, false, -10.0, 10.0);
    const StringParamInfo text(701, 0, 0, u"Note", false, false, 0, 20, nullptr);
    const AbstractParamInfoList kinds{&number, &text};
    const ArrayParamInfo info(number, 0, 0, 5, &kinds);
    EXPECT_FALSE(info.isHomogenous());

    ArrayParam target(info, 2);
    ArrayParam source(info, 1);
    ArrayParam::ElementList incoming;
    incoming.push_back(std::make_unique<StringParam>(text, u"hello", 0));
    source.addParameters(incoming, false);  // source: "hello", 0.0

    const VParamKeyList changed = target.assignParameterData(source, nullptr, nullptr);
    EXPECT_EQ(changed, (VParamKeyList{VParamKey{700, 0}}));
    EXPECT_EQ(target.at(0).toString(), u"hello");
    EXPECT_EQ(dynamic_cast<const StringParam*>(&target.at(0)) != nullptr, true);

    // A homogeneous array refuses an element of another description.
    ArrayParamInfo numbersOnly(number, 1, 0, 5);
    ArrayParam numbers(numbersOnly, 1);
    ArrayParam::Element wrong = std::make_unique<StringParam>(text, u"x", 0);
    EXPECT_FALSE(numbers.replace(0, std::move(wrong)));
    EXPECT_NE(wrong, nullptr);  // still the caller's
    ArrayParam::Element released;
    EXPECT_TRUE(numbers.replace(0, std::make_unique<DoubleParam>(number, 3.0), &released));
    EXPECT_NE(released, nullptr);
}

}  // namespace
