#include "Core/Model/Devices/ParamObjs/OfflineState.h"
#include "Core/Model/Devices/ParamObjs/tests/TestElements.h"
#include "Core/Model/ViewModels/DefaultElementModelInfo.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

namespace {

// Elements of the class may stand below each other.
class NestingClassInfo : public TestElementClassInfo {
public:
    using TestElementClassInfo::TestElementClassInfo;
    bool isLegalChildType(const ElementClassInfo& child) const override { return &child == this; }
};

AddressType address(std::uint16_t group, std::uint16_t node = 0, std::uint16_t subNode = 0) {
    AddressType result;
    result.setNetworkAddress(1);
    result.setGroupAddress(group);
    if (node != 0) {
        result.setNodeAddress(node);
    }
    if (subNode != 0) {
        result.setSubNodeAddress(subNode);
    }
    return result;
}

std::unique_ptr<FireSystemElement> offlineElement(const ElementClassInfo& info) {
    std::unique_ptr<FireSystemElement> element = info.createElement();
    DefaultElementModelInfo::getReference().setupNode(*element, nullptr);
    return element;
}

// Network 1 with groups 1 and 2; group 2 holds nodes 3 and 5, node 5 the sub-node 1.
struct Tree {
    explicit Tree(const NestingClassInfo& info) : root(offlineElement(info)) {
        root->setAddress(address(0).getAddressToLevel(AddressType::NetworkAddressField));
        auto group2 = offlineElement(info);
        group2->addChild(address(2, 5), offlineElement(info));
        group2->addChild(address(2, 3), offlineElement(info));
        dynamic_cast<FireSystemElement&>(*group2->getChildAt(1)).addChild(address(2, 5, 1), offlineElement(info));
        root->addChild(address(2), std::move(group2));
        root->addChild(address(1), offlineElement(info));
    }
    std::unique_ptr<FireSystemElement> root;
};

}  // namespace

TEST(ElementTreeTest, ElementsAreFoundByAddressFromAnywhereInTheTree) {
    const NestingClassInfo info(40);
    const Tree tree(info);
    const FireSystemElement* node5 = tree.root->getElement(address(2, 5));
    ASSERT_NE(node5, nullptr);
    EXPECT_EQ(node5->getAddress(), address(2, 5));
    EXPECT_EQ(tree.root->getElement(address(2, 5, 1))->getAddress(), address(2, 5, 1));
    // From a leaf, up and across the tree; and the element itself.
    const FireSystemElement* leaf = tree.root->getElement(address(2, 5, 1));
    EXPECT_EQ(leaf->getElement(address(1)), tree.root->getElement(address(1)));
    EXPECT_EQ(node5->getElement(node5->getAddress()), node5);
    // A relative address (no network level) is completed from the element's own.
    AddressType relative = address(2, 3);
    relative.clipMax(AddressType::GroupAddressField);
    EXPECT_EQ(node5->getElement(relative), tree.root->getElement(address(2, 3)));
    EXPECT_EQ(tree.root->getElement(AddressType()), nullptr);
    EXPECT_EQ(tree.root->getElement(address(2, 4)), nullptr);
    EXPECT_EQ(tree.root->getElement(address(3, 1)), nullptr);
}

TEST(ElementTreeTest, ChildrenNeedAnAddressEachAndAClassTheParentTakes) {
    const NestingClassInfo info(40);
    auto parent = offlineElement(info);
    AssertionCapture reports;
    std::vector<std::unique_ptr<FireSystemElement>> two;
    two.push_back(offlineElement(info));
    two.push_back(offlineElement(info));
    EXPECT_FALSE(parent->addChildren(std::move(two), {address(1)}));
    EXPECT_EQ(reports.count(), 1u);
    EXPECT_EQ(parent->getChildCount(), 0);
    EXPECT_TRUE(parent->addChildren({}, {}));

    // A class the parent does not take: nothing is added.
    const TestElementClassInfo stranger(41);
    std::vector<std::unique_ptr<FireSystemElement>> mixed;
    mixed.push_back(offlineElement(info));
    mixed.push_back(offlineElement(stranger));
    EXPECT_FALSE(parent->addChildren(std::move(mixed), {address(1), address(2)}));
    EXPECT_EQ(parent->getChildCount(), 0);
}

TEST(ElementStateTest, TheDefaultModelMakesOfflineStatesWhichCloneUnmasked) {
    auto& model = DefaultElementModelInfo::getReference();
    std::unique_ptr<ElementState> state = model.createState(ElementState::OfflineId);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getId(), ElementState::OfflineId);
    EXPECT_TRUE(state->mayBeSerialized());
    auto& offline = dynamic_cast<OfflineState&>(*state);
    offline.setMasked(true);
    offline.setSkeleton(true);
    EXPECT_FALSE(offline.mayBeSerialized()) << "a skeleton without a partial configuration";
    const std::unique_ptr<ElementState> copy = offline.clone();
    EXPECT_FALSE(copy->isMasked());
    EXPECT_TRUE(copy->isSkeleton());
    EXPECT_EQ(&copy->getStateMachine(), &offline.getStateMachine());

    AssertionCapture reports;
    EXPECT_EQ(model.createState(ElementState::LiveId), nullptr);
    EXPECT_EQ(reports.count(), 1u);
}

TEST(ElementStateTest, ACopiedElementHasItsOwnStateAndMaskingReachesOfflineChildrenOnRestore) {
    const NestingClassInfo info(40);
    Tree tree(info);
    dynamic_cast<OfflineState&>(*tree.root->getElement(address(2))->getState()).setMasked(true);
    const std::unique_ptr<FireSystemElement> copy = tree.root->getElement(address(2))->clone();
    ASSERT_NE(copy->getState(), nullptr);
    EXPECT_NE(copy->getState(), tree.root->getElement(address(2))->getState());

    tree.root->deserializeLinks(false);
    EXPECT_FALSE(tree.root->getState()->isMasked());
    EXPECT_FALSE(tree.root->getElement(address(1))->getState()->isMasked());
    EXPECT_TRUE(tree.root->getElement(address(2, 3))->getState()->isMasked());
    EXPECT_TRUE(tree.root->getElement(address(2, 5, 1))->getState()->isMasked());
}
