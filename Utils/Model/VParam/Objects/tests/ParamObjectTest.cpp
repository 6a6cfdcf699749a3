#include "Utils/Model/VParam/Objects/tests/TestSchemas.h"

#include "Utils/Model/CoreUtils/Warning.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/Enum/EnumParam.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kStatus = VParamInfo::attributeMask(VParamInfo::StatusType);
constexpr std::uint32_t kReadOnly = VParamInfo::attributeMask(VParamInfo::ReadOnlyType);

IntegerParam& intParam(ParamObject& object, VParamKey key) {
    return dynamic_cast<IntegerParam&>(*object.getEditableParam(key));
}

// An outer class 7 holding ints 1 and 3, a nested class 20 (ints 21, 22) and int 30.
struct NestedSchemas {
    NestedSchemas() {
        outer.add(intInfo(3, 30, u"Three"));
        outer.add(intInfo(1, 10, u"One"));
        auto nestedInfo = std::make_unique<TestClassInfo>(20, u"Nested");
        nestedInfo->add(intInfo(21, 210));
        nestedInfo->add(intInfo(22, 220));
        nested = nestedInfo.get();
        outer.appendParameter(std::move(nestedInfo));
        outer.add(intInfo(30, 300));
        outer.setup();
    }
    TestClassInfo outer{7, u"Outer"};
    TestClassInfo* nested = nullptr;
};

TEST(ParamObjectTest, ParametersFollowTheSchemaInIdOrderAndImpliedOnesAreSkipped) {
    TestClassInfo schema(7);
    schema.add(intInfo(3));
    schema.add(std::make_unique<ImpliedParamInfo>(2, 0, 0, u"Implied", false, false));
    schema.add(intInfo(1));
    TestObject object(schema);
    ASSERT_EQ(object.getParamCount(), 2u);
    EXPECT_EQ((*object.getParamList())[0]->getId(), 1);
    EXPECT_EQ((*object.getParamList())[1]->getId(), 3);
    EXPECT_EQ(schema.getParamLookup(), (ObjectClassInfo::ParamLookup{{1, 0}, {3, 1}}));
    EXPECT_EQ(object.getParam(2), nullptr);
    EXPECT_EQ(object.getId(), 7);
}

TEST(ParamObjectTest, KeysFindTheObjectItsParametersAndNestedParameters) {
    NestedSchemas schemas;
    TestObject object(schemas.outer);
    EXPECT_EQ(object.getParam(7), &object);
    EXPECT_EQ(object.getParam(3)->getId(), 3);
    VParamKey ownThenChild{7, 3};
    EXPECT_EQ(object.getParam(ownThenChild)->getId(), 3);
    VParamKey throughNested{20, 22};
    const AbstractParam* grandchild = object.getParam(throughNested);
    ASSERT_NE(grandchild, nullptr);
    EXPECT_EQ(grandchild->getId(), 22);
    EXPECT_EQ(dynamic_cast<const IntegerParam&>(*grandchild).getValue(), 220);
    VParamKey fullPath{7, 20, 21};
    EXPECT_EQ(object.getParam(fullPath)->getId(), 21);
    EXPECT_EQ(object.getParam(99), nullptr);

    TestClassInfo overlapping(5, u"Element", VersionType(), VersionType(), true);
    overlapping.add(intInfo(5));
    TestObject element(overlapping);
    EXPECT_NE(element.getParam(5), &element);
    EXPECT_EQ(element.getParam(5)->getId(), 5);
}

TEST(ParamObjectTest, CopyIsDeepAndComparesEqualUntilAValueChanges) {
    NestedSchemas schemas;
    TestObject object(schemas.outer);
    TestObject copy(object);
    VParamKey a{20, 21};
    VParamKey b{20, 21};
    ASSERT_NE(copy.getParam(a), nullptr);
    EXPECT_NE(copy.getParam(a), object.getParam(b));
    EXPECT_TRUE(copy == object);
    EXPECT_TRUE(copy.getDifferences(object).empty());
    intParam(copy, VParamKey{20, 22}).setValue(5, true);
    intParam(copy, 30).setValue(6, true);
    EXPECT_FALSE(copy == object);
    EXPECT_EQ(copy.getDifferences(object), (VParamKeyList{VParamKey{20, 22}, VParamKey(30)}));
}

TEST(ParamObjectTest, DifferencesBetweenIncompatibleClassesNameTheObjectCompatibleOnesCompareByParameter) {
    TestClassInfo a(1043);
    a.add(intInfo(1, 1));
    TestClassInfo b(1003);
    b.add(intInfo(1, 2));
    TestClassInfo c(1004);
    c.add(intInfo(1, 1));
    TestObject objectA(a);
    EXPECT_EQ(objectA.getDifferences(TestObject(b)), VParamKeyList{VParamKey(1)});
    EXPECT_EQ(objectA.getDifferences(TestObject(c)), VParamKeyList{VParamKey(1043)});
}

TEST(ParamObjectTest, AssigningNamedKeysGroupsThemByParameterAndReturnsPathsFromTheObject) {
    NestedSchemas schemas;
    TestObject target(schemas.outer);
    TestObject source(schemas.outer);
    intParam(source, VParamKey{20, 21}).setValue(1, true);
    intParam(source, VParamKey{20, 22}).setValue(2, true);
    intParam(source, 1).setValue(3, true);
    intParam(source, 3).setValue(4, true);
    RecordingObjectListener nestedListener;
    auto& nestedTarget = dynamic_cast<ParamObject&>(*target.getEditableParam(20));
    nestedTarget.addParamObjectListener(nestedListener);

    const VParamKeyList keys{VParamKey{20, 21}, VParamKey{20, 22}, VParamKey(1)};
    const VParamKeyList changed = target.assignParameterData(source, &keys, nullptr);

    EXPECT_EQ(changed, (VParamKeyList{VParamKey{20, 21}, VParamKey{20, 22}, VParamKey(1)}));
    EXPECT_EQ(intParam(target, 3).getValue(), 30) << "not named, not assigned";
    EXPECT_EQ(nestedListener.changeCalls, 1) << "the nested object hears of its own parameters once";
    EXPECT_EQ(nestedListener.lastKeys, (VParamKeyList{VParamKey(21), VParamKey(22)}));
    nestedTarget.removeParamObjectListener(nestedListener);
}

TEST(ParamObjectTest, AKeyNamingTheObjectAssignsEverythingAndVersionsMayDiffer) {
    NestedSchemas schemas;
    TestObject target(schemas.outer);
    TestObject source(schemas.outer);
    intParam(source, 1).setValue(5, true);
    intParam(source, VParamKey{20, 22}).setValue(6, true);
    const VParamKeyList whole{VParamKey(7)};
    EXPECT_EQ(target.assignParameterData(source, &whole, nullptr), (VParamKeyList{VParamKey(1), VParamKey{20, 22}}));
    const VParamKeyList none;
    EXPECT_TRUE(target.assignParameterData(source, &none, nullptr).empty());

    TestClassInfo older(7, u"Old", VersionType(1, 0, 0), VersionType(1, 5, 0));
    older.add(intInfo(1));
    older.add(intInfo(2));
    TestClassInfo newer(7, u"New", VersionType(2, 0, 0), VersionType(2, 3, 0));
    newer.add(intInfo(1, 3));
    TestObject oldObject(older);
    AssertionCapture asserts;
    EXPECT_EQ(oldObject.getDifferences(TestObject(newer)), VParamKeyList{VParamKey(1)});
    EXPECT_FALSE(oldObject == TestObject(newer));
    EXPECT_EQ(asserts.count(), 0u) << "a parameter missing in another version is no error";
}

TEST(ParamObjectTest, AssignmentSkipsStatusAndReadOnlyAndCollectsExceptionTexts) {
    TestClassInfo narrow(7);
    narrow.add(intInfo(1, 0, u"Level", 0, 0, 10));
    narrow.add(intInfo(2, 0, u"Status", kStatus));
    narrow.add(intInfo(3, 0, u"Fixed", kReadOnly));
    narrow.add(intInfo(4, 0, u"Other"));
    TestClassInfo wide(7);
    wide.add(intInfo(1, 50, u"Level", 0, 0, 100));
    wide.add(intInfo(2, 5, u"Status", kStatus));
    wide.add(intInfo(3, 6, u"Fixed", kReadOnly));
    wide.add(intInfo(4, 7, u"Other"));
    TestObject target(narrow);
    TestObject source(wide);
    RecordingObjectListener listener;
    target.addParamObjectListener(listener);
    InternationalStringList errors;

    EXPECT_TRUE(target.assignFromObj(source, true, &errors));

    EXPECT_EQ(listener.lastKeys, VParamKeyList{VParamKey(4)});
    EXPECT_EQ(intParam(target, 1).getValue(), 0);
    EXPECT_EQ(intParam(target, 2).getValue(), 0);
    EXPECT_EQ(intParam(target, 3).getValue(), 0);
    EXPECT_EQ(intParam(target, 4).getValue(), 7);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].substr(0, 7), u"Level: ");
    target.removeParamObjectListener(listener);
}

TEST(ParamObjectTest, MutationKeepsListenedParametersAndRetiresDroppedOnes) {
    TestClassInfo older(7, u"Old", VersionType(1, 0, 0), VersionType(1, 5, 0));
    older.add(intInfo(1, 1));
    older.add(intInfo(2, 2));
    older.add(intInfo(3, 3));
    TestClassInfo newer(7, u"New", VersionType(2, 0, 0), VersionType(2, 3, 0));
    newer.add(intInfo(1, 10));
    newer.add(intInfo(3, 30));
    newer.add(intInfo(4, 40));
    TestObject object(older);
    TestObject model(newer);
    IntegerParam& listened = intParam(object, 1);
    const AbstractParam* unlistened = object.getParam(3);
    struct Counter : VParamListener {
        void paramChanged(VParam&) override { ++calls; }
        int calls = 0;
    } valueListener;
    listened.addVParamListener(valueListener);
    RecordingObjectListener objectListener;
    object.addParamObjectListener(objectListener);
    AssertionCapture asserts;

    object.mutateUsing(model);

    EXPECT_EQ(asserts.count(), 0u) << ::testing::PrintToString(asserts.reports());
    EXPECT_EQ(&object.getObjClassInfo(), &newer);
    EXPECT_EQ(object.getParam(1), &listened);
    EXPECT_EQ(listened.getValue(), 10);
    EXPECT_EQ(valueListener.calls, 1);
    EXPECT_NE(object.getParam(3), unlistened);
    EXPECT_EQ(intParam(object, 3).getValue(), 30);
    EXPECT_EQ(intParam(object, 4).getValue(), 40);
    EXPECT_EQ(object.getParam(2), nullptr) << "retired";
    EXPECT_EQ(object.getParamCount(), 3u);
    EXPECT_EQ(objectListener.mutationCalls, 1);
    listened.removeVParamListener(valueListener);
    object.removeParamObjectListener(objectListener);
}

TEST(ParamObjectTest, ListenerRemovedDuringNotificationIsNotCalledAndNoneIsSkipped) {
    TestClassInfo schema(7);
    schema.add(intInfo(1));
    TestObject object(schema);
    struct Remover : RecordingObjectListener {
        void objectParamsChanged(ParamObject& o, const VParamKeyList& keys) override {
            RecordingObjectListener::objectParamsChanged(o, keys);
            o.removeParamObjectListener(*this);
            if (victim != nullptr) {
                o.removeParamObjectListener(*victim);
            }
            if (added != nullptr) {
                o.addParamObjectListener(*added);
            }
        }
        RecordingObjectListener* victim = nullptr;
        RecordingObjectListener* added = nullptr;
    };
    RecordingObjectListener first, victim, last, late;
    Remover remover;
    remover.victim = &victim;
    remover.added = &late;
    object.addParamObjectListener(first);
    object.addParamObjectListener(remover);
    object.addParamObjectListener(victim);
    object.addParamObjectListener(last);

    object.notifyChangedParams({VParamKey(1)});

    EXPECT_EQ(first.changeCalls, 1);
    EXPECT_EQ(remover.changeCalls, 1);
    EXPECT_EQ(victim.changeCalls, 0);
    EXPECT_EQ(last.changeCalls, 1);
    EXPECT_EQ(late.changeCalls, 0);
    object.removeParamObjectListener(first);
    object.removeParamObjectListener(last);
    object.removeParamObjectListener(late);
}

TEST(ParamObjectTest, ListenerRegistrationErrorsAreReported) {
    TestClassInfo schema(7);
    TestObject object(schema);
    RecordingObjectListener listener;
    AssertionCapture asserts;
    object.removeParamObjectListener(listener);
    object.addParamObjectListener(listener);
    object.addParamObjectListener(listener);
    object.removeParamObjectListener(listener);
    object.removeParamObjectListener(listener);
    EXPECT_THAT(asserts.reports(),
                ::testing::ElementsAre(::testing::HasSubstr("m_pListeners != NULL"),
                                       ::testing::HasSubstr("== m_pListeners->end()"),
                                       ::testing::HasSubstr("it != m_pListeners->end()")));
}

TEST(ParamObjectTest, TypedGettersAndUpdateIntValue) {
    TestClassInfo schema(7);
    schema.add(boolInfo(1, true));
    schema.add(intInfo(2, 5, u"Count", 0, 0, 10));
    TestObject object(schema);
    AssertionCapture asserts;
    EXPECT_TRUE(object.getBoolParam(1, false));
    EXPECT_EQ(object.getIntegerParam(2, -1), 5);
    EXPECT_EQ(object.getIntegerParam(1, -1), -1);
    EXPECT_FALSE(object.getBoolParam(9, false));
    EXPECT_EQ(asserts.count(), 2u);

    VParamKeyList changed;
    InternationalString errors;
    object.updateIntValue(2, 5, changed, errors);
    EXPECT_TRUE(changed.empty());
    object.updateIntValue(2, 11, changed, errors);
    EXPECT_EQ(changed, VParamKeyList{VParamKey(2)}) << "reported as changed even though it failed";
    EXPECT_EQ(errors.substr(0, 6), u"Count\t");
    EXPECT_EQ(errors.back(), u'\n');
    object.updateIntValue(2, 7, changed, errors);
    EXPECT_EQ(object.getIntegerParam(2, 0), 7);
}

TEST(ParamObjectTest, ExtendableObjectsCreateAddedParametersAndSearchTheirOwnList) {
    TestExtendableClassInfo schema(7);
    schema.extendParameter(intInfo(1));
    TestExtendableObject object(schema);
    schema.extendParameter(intInfo(5, 50));
    schema.extendParameter(intInfo(3, 30));
    EXPECT_EQ(object.getParam(5), nullptr) << "not created yet";
    EXPECT_EQ(object.getParam(7), nullptr) << "a list shorter than the lookup never gives the object";
    EXPECT_EQ(object.getParamAt(1), nullptr);
    ASSERT_NE(object.createParameter(5), nullptr);
    ASSERT_NE(object.createParameter(3), nullptr);
    EXPECT_EQ(object.getParamAt(1)->getId(), 3);
    EXPECT_EQ(object.getParamAt(2)->getId(), 5);
    EXPECT_EQ(object.getParam(7), &object) << "list and lookup agree again";
    AssertionCapture asserts;
    EXPECT_EQ(object.createParameter(9), nullptr);
    EXPECT_EQ(asserts.count(), 1u);
}

TEST(ParamObjectTest, DestroyingAnObjectWithAListenerIsReported) {
    TestClassInfo schema(7);
    RecordingObjectListener listener;
    AssertionCapture asserts;
    {
        TestObject object(schema);
        object.addParamObjectListener(listener);
    }
    EXPECT_THAT(asserts.reports(), ::testing::ElementsAre(::testing::HasSubstr("m_pListeners->empty()")));
}

}  // namespace
