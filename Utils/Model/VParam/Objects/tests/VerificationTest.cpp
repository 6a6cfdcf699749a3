#include "Utils/Model/VParam/Objects/ParamAssociation.h"
#include "Utils/Model/VParam/Objects/ParamGroupInfo.h"
#include "Utils/Model/VParam/Objects/ParamInfoGroup.h"
#include "Utils/Model/VParam/Objects/ValidateException.h"
#include "Utils/Model/VParam/Objects/ValidationRule.h"
#include "Utils/Model/VParam/Objects/VerifierInfo.h"
#include "Utils/Model/VParam/Objects/tests/TestSchemas.h"

#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/Warning.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

namespace {

// An object whose validation gives the warnings, or throws, that the test sets.
class CheckedObject : public TestObject {
public:
    using TestObject::TestObject;
    std::unique_ptr<ParamObject> cloneObj() const override { return std::make_unique<CheckedObject>(*this); }
    void validate(std::vector<Warning>& warnings) const override {
        for (const char16_t* text : warningTexts) {
            warnings.emplace_back(text);
        }
        if (failure != nullptr) {
            ValidateException exception;
            exception.appendWithNewLine(failure);
            throw exception;
        }
    }
    std::vector<const char16_t*> warningTexts;
    const char16_t* failure = nullptr;
};

// Reports one issue of each kind on demand.
class TogglingRule : public BaseVerificationRule {
public:
    const char16_t* getRule() const override { return u"Toggle"; }
    int getRuleId() const override { return 77; }
    bool report = true;

protected:
    void verify(const ParamObject&) override {
        if (report) {
            addError(1, u"error");
            addInformation(3, nullptr);
        }
    }
};

TEST(VerificationTest, ValidationWarningsAndFailuresBecomeIssues) {
    TestClassInfo schema(7, u"Zone");
    ValidationRule rule(schema);
    EXPECT_EQ(InternationalString(rule.getRule()), u"Validates Zone\n");
    EXPECT_EQ(rule.getRuleId(), 5001);
    EXPECT_EQ(schema.getVerificationRules(), nullptr);
    schema.addVerificationRule(std::make_unique<ValidationRule>(schema));
    const VerifierInfo& verifier = *schema.getVerificationRules();

    CheckedObject object(schema);
    object.warningTexts = {u"first", u"second"};
    EXPECT_TRUE(verifier.verifyRules(object));
    ASSERT_EQ(verifier.getWarnings().size(), 2u);
    EXPECT_EQ(verifier.getWarnings()[1].getId(), 5001);
    EXPECT_EQ(verifier.getWarnings()[1].getMessage(), u"second");
    EXPECT_EQ(&verifier.getWarnings()[0].getElement(), &object);

    object.warningTexts.clear();
    object.failure = u"broken";
    EXPECT_TRUE(verifier.verifyRules(object));
    ASSERT_EQ(verifier.getErrors().size(), 1u);
    EXPECT_EQ(verifier.getErrors()[0].getId(), 6001);
    EXPECT_EQ(verifier.getErrors()[0].getMessage(), u"broken\n");
    EXPECT_EQ(verifier.getErrors()[0].getType(), VerifyIssue::Error);
    EXPECT_TRUE(verifier.getWarnings().empty());
}

TEST(VerificationTest, AQuietVerificationEmptiesTheListsOfTheLastOne) {
    TestClassInfo schema(7);
    auto toggling = std::make_unique<TogglingRule>();
    TogglingRule& rule = *toggling;
    schema.addVerificationRule(std::move(toggling));
    TestObject object(schema);
    const VerifierInfo& verifier = *schema.getVerificationRules();
    EXPECT_TRUE(verifier.verifyRules(object));
    EXPECT_EQ(verifier.getErrors().size(), 1u);
    ASSERT_EQ(verifier.getInformation().size(), 1u);
    EXPECT_EQ(verifier.getInformation()[0].getMessage(), u"");
    rule.report = false;
    EXPECT_FALSE(verifier.verifyRules(object));
    EXPECT_TRUE(verifier.getErrors().empty());
    EXPECT_TRUE(verifier.getInformation().empty());
}

TEST(VerificationTest, AssociationsAnswerForTheirMembersOnly) {
    const DependentParams dependent(10, {11, 12});
    EXPECT_EQ(dependent.getAffectedParams(10), (ParamAssociation::IdList{11, 12}));
    EXPECT_TRUE(dependent.getAffectedParams(11).empty());
    EXPECT_EQ(dependent.getParamReferencedBy(11), 10u);
    EXPECT_EQ(dependent.getParamReferencedBy(13), 0u);
    EXPECT_EQ(dependent.getRepresentative(13), 13u);

    const RepresentativeParam representative(20, {21, 22});
    EXPECT_EQ(representative.getRepresentative(22), 20u);
    EXPECT_EQ(representative.getRepresentative(23), 23u);
    EXPECT_TRUE(representative.getAffectedParams(20).empty());

    const JointlyCoupled coupled({1, 2, 3});
    EXPECT_EQ(coupled.getAffectedParams(2), (ParamAssociation::IdList{1, 2, 3}));
    EXPECT_TRUE(coupled.getAffectedParams(4).empty());
    EXPECT_FALSE(coupled.isMemberOfGroup(4));
}

TEST(VerificationTest, GroupsNameTheirKeysAndListsFindAndEraseGroups) {
    auto table = std::make_shared<MapStringTable>();
    table->setString(8001, u"Thresholds");
    table->setString(8002, u"Delays");
    table->setString(8003, u"Alarm level");
    ScopedStringTable texts(table);

    ParamInfoGroup group(8001, std::vector<int>{5, 6, 7});
    EXPECT_EQ(group.getName(), u"Thresholds");
    EXPECT_EQ(group.getParameterName(VParamKey(5)), u"") << "no names given";
    group.setParameterNames(std::vector<unsigned>{8003});
    EXPECT_EQ(group.getParameterName(VParamKey(5)), u"Alarm level");
    EXPECT_EQ(group.getParameterName(VParamKey(6)), u"") << "beyond the names given";
    EXPECT_EQ(group.getParameterName(VParamKey(9)), u"") << "not in the group";
    group.appendParams({VParamKey(8), VParamKey(5)});
    group.removeParams({VParamKey(5)});
    EXPECT_EQ(group.getParamIdList(), (VParamKeyList{VParamKey(6), VParamKey(7), VParamKey(8)}));

    ParamInfoGroupList list;
    list.getGroupList().push_back(std::make_unique<ParamInfoGroup>(group));
    list.getGroupList().push_back(std::make_unique<ParamInfoGroup>(8002, VParamKeyList{VParamKey(1)}));
    EXPECT_EQ(list.getGroupByName(u"Delays"), list.getConstGroupList()[1].get());
    EXPECT_EQ(list.getGroupByName(u"Delay"), nullptr);
    list.eraseGroups({8003, 9999});
    EXPECT_EQ(list.getConstGroupList().size(), 2u);
    list.eraseGroups({8001});
    ASSERT_EQ(list.getConstGroupList().size(), 1u);
    EXPECT_EQ(list.getConstGroupList()[0]->getName(), u"Delays");

    AssertionCapture asserts;
    ParamInfoGroup unnamed(9999, std::vector<int>{});
    EXPECT_EQ(asserts.count(), 1u);
}

TEST(VerificationTest, GroupDescriptionsAreRemovedByIdFromAList) {
    ParamGroupInfo::OwnedInfoList infos;
    infos.push_back(intInfo(1));
    infos.push_back(intInfo(2));
    infos.push_back(intInfo(3));
    AssertionCapture asserts;
    ParamGroupInfo::removeParameters(infos, {3, 4, 1});
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0]->getId(), 2);
    EXPECT_EQ(asserts.count(), 1u);
}

}  // namespace
