#include "Core/Model/Devices/DeviceInfo/LogicalNodeInfo.h"
#include "Core/Model/Devices/ParamObjs/LogicalNode.h"
#include "Core/Model/ViewModels/DefaultElementModelInfo.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/CharValidator.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/Objects/VerifierInfo.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class NodeElement : public LogicalNode {
public:
    explicit NodeElement(const ElementClassInfo& info) : LogicalNode(info) {}
};

class NodeClass : public LogicalNodeInfo {
public:
    NodeClass() { setup(); }
    const char16_t* getSerializationName() const override { return getName(); }
    std::unique_ptr<FireSystemElement> createElement() const override { return std::make_unique<NodeElement>(*this); }
    using LogicalNodeInfo::isAllowedChildAddress;
};

std::unique_ptr<FireSystemElement> makeNode(const NodeClass& nodeClass, const char16_t* abbreviation) {
    std::unique_ptr<FireSystemElement> node = nodeClass.createElement();
    DefaultElementModelInfo::getReference().setupNode(*node, nullptr);
    *dynamic_cast<StringParam*>(node->getEditableParam(LogicalNodeInfo::SiteAbbreviationParamId)) =
        InternationalString(abbreviation);
    dynamic_cast<LogicalNode&>(*node).synchronizeSiteAddress();
    return node;
}

void addChild(FireSystemElement& parent, std::unique_ptr<FireSystemElement> child) {
    const AddressType at = child->getAddress();
    parent.addChild(at, std::move(child));
}

TEST(LogicalNodeInfoTest, ANodeHoldsUpTo2048ChildrenAndItsParameterMessageMayRunShort) {
    const NodeClass nodeClass;
    EXPECT_EQ(nodeClass.getId(), LogicalNodeInfo::DefaultTypeId);
    EXPECT_EQ(nodeClass.getContainerId(), LogicalNodeInfo::ContainerTypeId);
    EXPECT_TRUE(nodeClass.isLogicalNode());
    struct Case {
        int address;
        bool allowed;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2048, true}, Case{2049, false}}) {
        EXPECT_EQ(nodeClass.isAllowedChildAddress(c.address, &nodeClass), c.allowed) << c.address;
    }
    EXPECT_EQ(nodeClass.getMaxItemCount(&nodeClass), 2048);
    EXPECT_FALSE(nodeClass.shouldReportTruncatedData(LogicalNodeInfo::ParametersMessageId, 0));
    EXPECT_TRUE(nodeClass.shouldReportTruncatedData(LogicalNodeInfo::ParametersMessageId + 1, 0));
    EXPECT_EQ(nodeClass.getSerializationMessagePackers(),
              (IdAndIndexList{{LogicalNodeInfo::ParametersMessageId, IdAndIndex::WholeMessage}}));
    EXPECT_TRUE(nodeClass.mayBeSerialized());
    EXPECT_EQ(nodeClass.serializeToXML(-1).toUtf8(), "ObjectClassInfo::ElementClassInfo::LogicalNodeInfo");
}

TEST(LogicalNodeInfoTest, ANodeHasAnyLengthLocationAShortSiteAbbreviationAndComments) {
    const NodeClass nodeClass;
    struct Case {
        std::uint16_t id;
        std::int32_t minLength;
        std::int32_t maxLength;
    };
    constexpr std::int32_t any = std::numeric_limits<std::int32_t>::max();
    for (const Case c : {Case{502, 0, any}, Case{800, 1, 4}, Case{801, 0, any}}) {
        SCOPED_TRACE(c.id);
        const auto* info = dynamic_cast<const StringParamInfo*>(nodeClass.getParamInfoById(c.id));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getMinStringLength(), c.minLength);
        EXPECT_EQ(info->getMaxStringLength(), c.maxLength);
        EXPECT_FALSE(info->isStatus());
        EXPECT_FALSE(info->isReadOnly());
        EXPECT_EQ(info->createValidator(), nullptr);
    }
    EXPECT_NE(nodeClass.getParamInfoById(ElementClassInfo::EnabledParamId), nullptr);
}

TEST(LogicalNodeInfoTest, ASiteAbbreviationUsedTwiceInOneStructureIsOneErrorOfItsTopNode) {
    std::shared_ptr<MapStringTable> texts = makeEnglishCoreStringTable();
    texts->setString(1002, u"Site Abbrevation");
    texts->setString(1004, u"%1!s! '%2!s!' is not unique.");
    const ScopedStringTable registered(texts);

    NodeClass nodeClass;
    nodeClass.updateChildrenList({&nodeClass});  // nodes hold nodes
    std::unique_ptr<FireSystemElement> top = makeNode(nodeClass, u"HQ");
    std::unique_ptr<FireSystemElement> middle = makeNode(nodeClass, u"AB");
    addChild(*middle, makeNode(nodeClass, u"CD"));
    FireSystemElement* middleNode = middle.get();
    addChild(*top, std::move(middle));
    addChild(*top, makeNode(nodeClass, u"EF"));

    const VerifierInfo& rules = *nodeClass.getVerificationRules();
    EXPECT_FALSE(rules.verifyRules(*top));
    EXPECT_TRUE(rules.getErrors().empty());

    addChild(*top, makeNode(nodeClass, u"ab"));
    EXPECT_FALSE(rules.verifyRules(*middleNode)) << "a node below the top examines nothing";
    EXPECT_TRUE(rules.getErrors().empty());

    EXPECT_TRUE(rules.verifyRules(*top));
    ASSERT_EQ(rules.getErrors().size(), 1u);
    EXPECT_EQ(rules.getErrors().front().getId(), DuplicateAbbreviationRule::RuleId);
    EXPECT_EQ(rules.getErrors().front().getMessage(), InternationalString(u"Site Abbrevation 'AB' is not unique."));
}

}  // namespace
