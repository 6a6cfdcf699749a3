#include "Utils/Model/VParam/TParam.h"

#include "Utils/Model/VParam/tests/AssertionCapture.h"
#include "Utils/Model/VParam/tests/TestParams.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

using ::testing::ElementsAre;

namespace {

class TestDoubleInfo : public VParamInfo {
public:
    explicit TestDoubleInfo(std::uint16_t id) : VParamInfo("TestDoubleInfo", id, 0, 0, nullptr, false, false) {}
    std::unique_ptr<VParamInfo> clone() const override { return std::make_unique<TestDoubleInfo>(*this); }

protected:
    std::unique_ptr<VParam> createInitialParam() const override;
};

class TestDoubleParam : public TEParam<double> {
public:
    TestDoubleParam(const TestDoubleInfo& info, double value) : TEParam<double>(info, value) {}
    TestDoubleParam(const TestDoubleParam&) = default;
    std::unique_ptr<VParam> clone() const override { return std::make_unique<TestDoubleParam>(*this); }
    InternationalString toString() const override { return {}; }
    bool fromString(const char16_t*) override { return false; }
    int getMaxFieldLength() const override { return 0; }
};

std::unique_ptr<VParam> TestDoubleInfo::createInitialParam() const { return std::make_unique<TestDoubleParam>(*this, 0.0); }

// A kind whose equality with another parameter has a tolerance, as real-valued kinds do.
class TolerantDoubleParam : public TestDoubleParam {
public:
    using TestDoubleParam::TestDoubleParam;
    using TEParamEQ<double>::operator==;
    bool operator==(const VParam& other) const override {
        const auto* typed = dynamic_cast<const TolerantDoubleParam*>(&other);
        if (typed == nullptr || isEmpty() || typed->isEmpty()) {
            return typed != nullptr && isEmpty() && typed->isEmpty();
        }
        return std::fabs(getValue() - typed->getValue()) <= 0.01;
    }
};

class TypedFixture : public ::testing::Test {
protected:
    void SetUp() override { param.addVParamListener(listener); }
    void TearDown() override { param.removeVParamListener(listener); }

    TestIntInfo info{7, 5};
    TestIntParam param{info, 5};
    CountingListener listener;
};

}  // namespace

TEST_F(TypedFixture, SettingTheHeldValueIsNoChangeUnlessEmpty) {
    EXPECT_FALSE(param.setValue(5, true));
    EXPECT_EQ(listener.calls, 0);
    EXPECT_TRUE(param.clear());
    EXPECT_EQ(listener.calls, 1);
    EXPECT_TRUE(param.setValue(5, true));
    EXPECT_FALSE(param.isEmpty());
    EXPECT_EQ(listener.calls, 2);
}

TEST_F(TypedFixture, ClearingTwiceChangesOnce) {
    EXPECT_TRUE(param.clear());
    EXPECT_FALSE(param.clear());
    EXPECT_EQ(listener.calls, 1);
    param.clearEmptyFlag();
    EXPECT_FALSE(param.isEmpty());
    EXPECT_EQ(param.getValue(), 5);
    EXPECT_EQ(listener.calls, 2);
    param.clearEmptyFlag();
    EXPECT_EQ(listener.calls, 2);
}

TEST_F(TypedFixture, RefusedValueChangesNothing) {
    EXPECT_THROW(param.setValue(5000, true), TestRangeError);
    EXPECT_EQ(param.getValue(), 5);
    EXPECT_EQ(listener.calls, 0);
}

TEST_F(TypedFixture, AssigningAnEmptySourceOnlyEmptiesTheTarget) {
    TestIntParam source(info, 3);
    source.clear();
    EXPECT_TRUE(param.assign(source, true));
    EXPECT_TRUE(param.isEmpty());
    EXPECT_EQ(param.getValueOrDefault(-1), -1);
    EXPECT_EQ(param.getValue(), 3);  // the source's stored value is the last one stored
    EXPECT_EQ(listener.calls, 1);
    EXPECT_FALSE(param.assign(source, true));  // both empty: equal
    EXPECT_EQ(listener.calls, 1);

    TestIntParam quiet(info, 4);
    CountingListener quietListener;
    quiet.addVParamListener(quietListener);
    EXPECT_TRUE(quiet.assign(source, false));
    EXPECT_TRUE(quiet.isEmpty());
    EXPECT_EQ(quietListener.calls, 0);
    quiet.removeVParamListener(quietListener);

    // An empty source's stored value is never validated.
    const TestIntInfo wide(7, 0, 0, 100000);
    TestIntParam outOfRange(wide, 50000);
    outOfRange.clear();
    TestIntParam target(info, 1);
    EXPECT_TRUE(target.assign(outOfRange, true));
    EXPECT_TRUE(target.isEmpty());
    EXPECT_EQ(target.getValue(), 1);  // a stored value it would refuse is not taken
}

TEST_F(TypedFixture, AssigningValuesAndOtherTypes) {
    TestIntParam source(info, 9);
    EXPECT_TRUE(param.assign(source, false));
    EXPECT_EQ(param.getValue(), 9);
    EXPECT_EQ(listener.calls, 0);
    EXPECT_FALSE(param.assign(source, true));

    const TestDoubleInfo doubleInfo(8);
    TestDoubleParam other(doubleInfo, 1.5);
    EXPECT_FALSE(param.assign(other, true));
    EXPECT_EQ(param.getValue(), 9);
    EXPECT_FALSE(param == static_cast<const VParam&>(other));
    EXPECT_THROW((void)(param < static_cast<const VParam&>(other)), std::bad_cast);
}

// Parameters of one class take the direct path; a derived class of the same value layer is
// still compared, ordered and assigned as that layer.
TEST(TypedParam, DerivedKindsCompareAndAssignAsTheirCommonLayer) {
    class DerivedIntParam : public TestIntParam {
    public:
        using TestIntParam::TestIntParam;
    };
    const TestIntInfo info(7, 50);
    TestIntParam base(info, 5);
    DerivedIntParam derived(info, 5);
    const VParam& baseView = base;
    const VParam& derivedView = derived;
    EXPECT_TRUE(baseView == derivedView);
    EXPECT_TRUE(derivedView == baseView);
    EXPECT_TRUE(base.getDifferences(derived).empty());
    EXPECT_TRUE(derived.getDifferences(base).empty());

    derived.setValue(6, false);
    EXPECT_THAT(base.getDifferences(derived), ElementsAre(VParamKey(7)));
    EXPECT_THAT(derived.getDifferences(base), ElementsAre(VParamKey(7)));
    EXPECT_TRUE(baseView < derivedView);
    EXPECT_FALSE(derivedView < baseView);

    EXPECT_TRUE(base.assign(derived, false));
    EXPECT_EQ(base.getValue(), 6);
    base.clear();
    EXPECT_TRUE(derived.assign(base, false));
    EXPECT_TRUE(derived.isEmpty());
    EXPECT_TRUE(static_cast<const AbstractParam&>(derived) == static_cast<const AbstractParam&>(base));
}

TEST(TypedParam, AssignmentUsesTheKindsOwnEquality) {
    const TestDoubleInfo doubleInfo(8);
    TolerantDoubleParam target(doubleInfo, 1.0);
    const TolerantDoubleParam within(doubleInfo, 1.005);
    const TolerantDoubleParam beyond(doubleInfo, 1.5);
    CountingListener listener;
    target.addVParamListener(listener);
    EXPECT_FALSE(target.assign(within, true));  // equal within the tolerance: nothing to copy
    EXPECT_EQ(target.getValue(), 1.0);
    EXPECT_TRUE(target.assign(beyond, true));
    EXPECT_EQ(target.getValue(), 1.5);
    EXPECT_EQ(listener.calls, 1);
    target.removeVParamListener(listener);
}

TEST_F(TypedFixture, PlainAssignmentCopiesValueAndEmptiness) {
    TestIntParam source(info, 3);
    param = source;
    EXPECT_EQ(param.getValue(), 3);
    EXPECT_EQ(listener.calls, 1);
    source.clear();
    param = source;
    EXPECT_TRUE(param.isEmpty());
    EXPECT_EQ(param.getValue(), 3);
}

TEST_F(TypedFixture, EmptyParametersOrderFirst) {
    TestIntParam empty(info, 0);
    empty.clear();
    const TestIntParam zero(info, 0);
    TestIntParam otherEmpty(info, 3);
    otherEmpty.clear();
    EXPECT_TRUE(empty < zero);
    EXPECT_FALSE(zero < empty);
    EXPECT_FALSE(empty < otherEmpty);
    EXPECT_TRUE(empty == otherEmpty);
    EXPECT_FALSE(empty == zero);
    EXPECT_TRUE(empty < 0);
    EXPECT_FALSE(empty > 0);
    EXPECT_TRUE(zero == 0);
    EXPECT_FALSE(empty == 0);
    EXPECT_TRUE(zero < 1);
    EXPECT_TRUE(zero >= 0);
    EXPECT_TRUE(zero <= 0);
    EXPECT_TRUE(TestIntParam(info, 4) > zero);
    EXPECT_TRUE(static_cast<const VParam&>(empty) < static_cast<const VParam&>(zero));
}

TEST_F(TypedFixture, ReadingAnEmptyValueIsReported) {
    AssertionCapture asserts;
    param.clear();
    const int value = param;
    EXPECT_EQ(value, 5);
    EXPECT_EQ(param.getValueOrDefault(7), 7);
    EXPECT_THAT(asserts.reports(), ElementsAre("TEParamEQ<int,int>::operator int|Assertion Failed [!isEmpty()]"));
}

TEST(TypedParam, InitialStateOfAnInitEmptyInfo) {
    const TestIntInfo info(3, 4, VParamInfo::attributeMask(VParamInfo::InitEmpty));
    std::unique_ptr<VParam> created = info.createParam();
    EXPECT_TRUE(created->isEmpty());

    TestIntParam param(info, 9);
    CountingListener listener;
    param.addVParamListener(listener);
    EXPECT_TRUE(param.resetToInitialState());
    EXPECT_TRUE(param.isEmpty());
    EXPECT_EQ(param.getValue(), 4);
    EXPECT_EQ(listener.calls, 2);
    // Empty again: the initial value ends the empty state and the info empties it again.
    EXPECT_TRUE(param.resetToInitialState());
    EXPECT_EQ(listener.calls, 4);
    param.removeVParamListener(listener);
}
