#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/VParam/AbstractParamVisitor.h"
#include "Utils/Model/VParam/VParam.h"

#include "Utils/Model/VParam/tests/AssertionCapture.h"
#include "Utils/Model/VParam/tests/TestParams.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <typeinfo>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class ParamFixture : public ::testing::Test {
protected:
    TestIntInfo info{7, 5};
    TestIntParam param{info, 5};
    CountingListener listener;
};

// Removes itself when told, to show that the pass runs on a copy of the list.
class SelfRemovingListener : public VParamListener {
public:
    void paramChanged(VParam& param) override {
        ++calls;
        param.removeVParamListener(*this);
    }
    int calls = 0;
};

class AddingListener : public VParamListener {
public:
    explicit AddingListener(VParamListener& toAdd) : m_toAdd(toAdd) {}
    void paramChanged(VParam& param) override {
        if (!m_added) {
            m_added = true;
            param.addVParamListener(m_toAdd);
        }
    }

private:
    VParamListener& m_toAdd;
    bool m_added = false;
};

// A parameter that is not a value: a container with no children.
class EmptyContainer : public AbstractParam {
public:
    explicit EmptyContainer(const TestIntInfo& info) : m_info(info) {}
    std::unique_ptr<AbstractParam> cloneAbsParam() const override { return std::make_unique<EmptyContainer>(m_info); }
    using AbstractParam::getParam;
    const AbstractParam* getParam(VParamKey&) const override { return nullptr; }
    const AbstractParamInfo& getAbsParamInfo() const override { return m_info; }
    const AbstractParamList* getParamList() const override { return &m_children; }
    std::size_t getParamCount() const override { return 0; }
    VParamKeyList getDifferences(const AbstractParam&) const override { return {}; }
    bool operator==(const AbstractParam& other) const override { return this == &other; }
    InternationalString toString() const override { return {}; }
    VParamKeyList assignParameterData(const AbstractParam&, const VParamKeyList*, InternationalStringList*) override {
        return {};
    }
    void mutateUsing(const AbstractParam&) override {}

private:
    const TestIntInfo& m_info;
    AbstractParamList m_children;
};

}  // namespace

TEST_F(ParamFixture, NotifiesRegisteredListenersOfRealChangesOnly) {
    EXPECT_FALSE(param.hasListeners());
    EXPECT_TRUE(param.setValue(6, true));  // nobody registered: nothing happens

    param.addVParamListener(listener);
    EXPECT_TRUE(param.hasVParamListener(listener));
    EXPECT_FALSE(param.setValue(6, true));
    EXPECT_EQ(listener.calls, 0);
    EXPECT_TRUE(param.setValue(8, true));
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(listener.last, &param);
    EXPECT_TRUE(param.setValue(9, false));
    EXPECT_EQ(listener.calls, 1);

    param.removeVParamListener(listener);
    EXPECT_FALSE(param.hasListeners());
    EXPECT_TRUE(param.setValue(10, true));
    EXPECT_EQ(listener.calls, 1);
}

TEST_F(ParamFixture, PassRunsOnTheListAsItWasWhenItStarted) {
    SelfRemovingListener leaving;
    AddingListener adding(listener);
    param.addVParamListener(leaving);
    param.addVParamListener(adding);
    param.setValue(1, true);
    EXPECT_EQ(leaving.calls, 1);
    EXPECT_EQ(listener.calls, 0);  // added during the pass
    param.setValue(2, true);
    EXPECT_EQ(leaving.calls, 1);
    EXPECT_EQ(listener.calls, 1);
    param.removeVParamListener(adding);
    param.removeVParamListener(listener);
}

TEST_F(ParamFixture, ManyListenersAreCalledInRegistrationOrder) {
    std::vector<int> order;
    struct Recorder : VParamListener {
        Recorder(std::vector<int>& order, int id) : order(order), id(id) {}
        void paramChanged(VParam&) override { order.push_back(id); }
        std::vector<int>& order;
        int id;
    };
    std::vector<std::unique_ptr<Recorder>> recorders;
    for (int i = 0; i < 12; ++i) {
        recorders.push_back(std::make_unique<Recorder>(order, i));
        param.addVParamListener(*recorders.back());
    }
    param.setValue(1, true);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    for (auto& recorder : recorders) {
        param.removeVParamListener(*recorder);
    }
}

TEST_F(ParamFixture, ListenerMisuseIsReported) {
    AssertionCapture asserts;
    param.removeVParamListener(listener);
    param.addVParamListener(listener);
    param.addVParamListener(listener);
    param.setValue(1, true);
    EXPECT_EQ(listener.calls, 2);
    param.removeVParamListener(listener);
    EXPECT_TRUE(param.hasVParamListener(listener));
    param.removeVParamListener(listener);
    param.removeVParamListener(listener);
    {
        TestIntParam doomed(info, 1);
        doomed.addVParamListener(listener);
    }
    EXPECT_THAT(asserts.reports(), ElementsAre("VParam::removeVParamListener|Assertion Failed [false]",
                                               "VParam::addVParamListener|Assertion Failed [it == m_pListeners->end()]",
                                               "VParam::removeVParamListener|Assertion Failed [false]",
                                               "VParam::~VParam|Assertion Failed [m_pListeners->empty()]"));
}

TEST_F(ParamFixture, ListenerExceptionEndsThePassAndReachesTheCaller) {
    struct Throwing : VParamListener {
        void paramChanged(VParam&) override { throw std::runtime_error("listener"); }
    } throwing;
    param.addVParamListener(throwing);
    param.addVParamListener(listener);
    EXPECT_THROW(param.setValue(3, true), std::runtime_error);
    EXPECT_EQ(param.getValue(), 3);
    EXPECT_EQ(listener.calls, 0);
    param.removeVParamListener(throwing);
    param.removeVParamListener(listener);
}

TEST_F(ParamFixture, DifferencesAndDataAssignment) {
    TestIntParam other(info, 5);
    EXPECT_THAT(param.getDifferences(other), IsEmpty());
    other.setValue(6, false);
    EXPECT_THAT(param.getDifferences(other), ElementsAre(VParamKey(7)));
    const EmptyContainer container(info);
    EXPECT_THAT(param.getDifferences(container), IsEmpty());
    EXPECT_THROW((void)static_cast<const AbstractParam&>(param).operator==(container), std::bad_cast);
    EXPECT_THROW((void)param.assignParameterData(container, nullptr, nullptr), std::bad_cast);

    param.addVParamListener(listener);
    const VParamKeyList none;
    EXPECT_THAT(param.assignParameterData(other, &none, nullptr), IsEmpty());
    EXPECT_EQ(param.getValue(), 5);
    EXPECT_THAT(param.assignParameterData(other, nullptr, nullptr), ElementsAre(VParamKey(7)));
    EXPECT_EQ(param.getValue(), 6);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_THAT(param.assignParameterData(other, nullptr, nullptr), IsEmpty());

    AssertionCapture asserts;
    other.setValue(7, false);
    const VParamKeyList wrong{VParamKey{7, 1}};
    EXPECT_THAT(param.assignParameterData(other, &wrong, nullptr), ElementsAre(VParamKey(7)));
    EXPECT_EQ(asserts.count(), 1u);

    other.setValue(8, false);
    param.mutateUsing(other);
    EXPECT_EQ(param.getValue(), 8);
    param.mutateUsing(param);
    param.removeVParamListener(listener);
}

TEST_F(ParamFixture, LookupAndAssignability) {
    EXPECT_EQ(param.getParam(std::uint16_t{7}), &param);
    EXPECT_TRUE(param.mayParamBeAssigned(VParamKey(7)));
    const TestIntInfo readOnly(8, 0, VParamInfo::attributeMask(VParamInfo::ReadOnlyType));
    const TestIntInfo status(9, 0, VParamInfo::attributeMask(VParamInfo::StatusType));
    EXPECT_FALSE(TestIntParam(readOnly, 0).mayParamBeAssigned(VParamKey(8)));
    EXPECT_FALSE(TestIntParam(status, 0).mayParamBeAssigned(VParamKey(9)));
    const EmptyContainer container(info);
    EXPECT_FALSE(container.mayParamBeAssigned(VParamKey(3)));

    AssertionCapture asserts;
    VParamKey wrong{7, 2};
    EXPECT_EQ(param.getParam(wrong), &param);
    EXPECT_THAT(asserts.reports(),
                ElementsAre("VParam::getParam|Assertion Failed [key.getId() == getVParamInfo().getId() && "
                            "key.isLastLevel()]"));
}

TEST_F(ParamFixture, PlainAssignmentOfAbstractParamsCopiesNothing) {
    AssertionCapture asserts;
    TestIntParam other(info, 9);
    AbstractParam& target = param;
    target = static_cast<const AbstractParam&>(other);
    EXPECT_EQ(param.getValue(), 5);
    EXPECT_THAT(asserts.reports(), ElementsAre("AbstractParam::operator =|Assertion Failed [false]"));

    VParam& value = param;
    value = static_cast<const VParam&>(other);  // a value parameter's assignment copies the value
    EXPECT_EQ(param.getValue(), 9);
}

TEST_F(ParamFixture, CloneHasValueAndDescriptionButNoListeners) {
    param.addVParamListener(listener);
    std::unique_ptr<VParam> copy = param.clone();
    EXPECT_EQ(&copy->getVParamInfo(), &info);
    EXPECT_TRUE(*copy == param);
    EXPECT_FALSE(copy->hasListeners());
    std::unique_ptr<AbstractParam> abstractCopy = param.cloneAbsParam();
    EXPECT_TRUE(*abstractCopy == param);
    param.removeVParamListener(listener);
}

namespace {

struct RecordingVisitor : AbstractParamVisitor, VParamVisitor {
    void visitAbstractParam(AbstractParam&) override { seen.push_back("abstract"); }
    void visitVParam(VParam&) override { seen.push_back("value"); }
    std::vector<std::string> seen;
};

struct ValueVisitor : AbstractParamVisitor {
    void visitVParameter(VParam&) override { seen.push_back("value"); }
    std::vector<std::string> seen;
};

}  // namespace

TEST_F(ParamFixture, VisitorsFallBackToTheGeneralVisit) {
    RecordingVisitor visitor;
    param.accept(static_cast<AbstractParamVisitor&>(visitor));
    param.accept(static_cast<VParamVisitor&>(visitor));
    EmptyContainer container(info);
    container.accept(static_cast<AbstractParamVisitor&>(visitor));
    EXPECT_THAT(visitor.seen, ElementsAre("abstract", "value", "abstract"));

    ValueVisitor valueVisitor;
    param.accept(valueVisitor);
    EXPECT_THAT(valueVisitor.seen, ElementsAre("value"));
}

TEST_F(ParamFixture, CollatesTheNameWithTheExceptionMessage) {
    const BaseException outOfRange(u"Out of range");
    info.setName(u"Threshold");
    EXPECT_EQ(AbstractParam::collateParameterAndException(outOfRange, param), u"Threshold: Out of range");
    info.setName(u"");
    EXPECT_EQ(AbstractParam::collateParameterAndException(outOfRange, param), u"Out of range");
}
