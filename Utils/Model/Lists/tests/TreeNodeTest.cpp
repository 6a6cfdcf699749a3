#include "Utils/Model/Lists/tests/TreeTestNodes.h"

#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A parent with children named by the letters of `letters`, keys 1, 2, ... in order.
std::unique_ptr<NamedNode> parentWith(const std::string& letters, bool sorts = false) {
    auto parent = std::make_unique<NamedNode>("P", 0, sorts);
    int key = 0;
    for (const char letter : letters) {
        parent->addChild(named(std::string(1, letter), ++key));
    }
    return parent;
}

// A model over a root, recording what its listener hears.
struct ModelFixture {
    explicit ModelFixture(TreeNode& root) : model(root) {
        model.addTreeModelListener(listener);
        listener.log.clear();
    }
    ~ModelFixture() { model.removeTreeModelListener(listener); }

    TreeModel model;
    RecordingTreeListener listener;
};

std::vector<std::string> preOrder(DepthFirstTreeIterator it) {
    std::vector<std::string> walked;
    while (it.hasMore()) {
        walked.push_back(nameOf(it.getNext()));
    }
    return walked;
}

TEST(TreeNodeTest, ANodeClassThatKeepsTheBaseInserterRefusesChildren) {
    AssertionCapture assertions;
    LeafNode leaf;
    EXPECT_FALSE(leaf.getAllowsChildren());
    EXPECT_FALSE(leaf.addChild(std::make_unique<LeafNode>()));
    EXPECT_EQ(leaf.getChildCount(), 0);
    ASSERT_EQ(assertions.count(), 1u);
    EXPECT_EQ(assertions.reports()[0], "NullTreeInserter::insertChildren|Assertion Failed [false]");
}

TEST(TreeNodeTest, ListInsertionPutsTheChildrenAtTheIndexAndReportsTheirPositions) {
    struct Row {
        const char* name;
        int index;
        const char* children;
        const char* report;
        std::size_t assertions;
    };
    const Row rows[] = {
        {"inside", 1, "a,x,y,b", "inserted P [1,2]", 0},
        {"at the end", 2, "a,b,x,y", "inserted P [2,3]", 0},
        {"beyond the end is clamped", 7, "a,b,x,y", "inserted P [2,3]", 1},
        {"below zero is clamped", -3, "x,y,a,b", "inserted P [0,1]", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AssertionCapture assertions;
        auto parent = parentWith("ab");
        ModelFixture fixture(*parent);
        TreeNode::OwnedSequence added;
        added.push_back(named("x"));
        added.push_back(named("y"));
        EXPECT_TRUE(parent->insertChildren(std::move(added), row.index));
        EXPECT_EQ(names(parent->getChildren()), row.children);
        EXPECT_EQ(fixture.listener.log, std::vector<std::string>{row.report});
        EXPECT_EQ(assertions.count(), row.assertions);
        for (TreeNode* pChild : parent->getChildren()) {
            EXPECT_EQ(pChild->getParent(), parent.get());
            EXPECT_TRUE(pChild->isFullParentLink());
        }
    }
}

TEST(TreeNodeTest, SortedInsertionMergesByKeyAndReportsFinalPositions) {
    auto parent = std::make_unique<NamedNode>("P", 0, true);
    parent->addChild(named("2", 2));
    parent->addChild(named("4", 4));
    ModelFixture fixture(*parent);
    TreeNode::OwnedSequence added;
    for (const int key : {5, 1, 3}) {
        added.push_back(named(std::to_string(key), key));
    }
    EXPECT_TRUE(parent->addChildren(std::move(added)));
    EXPECT_EQ(names(parent->getChildren()), "1,2,3,4,5");
    EXPECT_EQ(fixture.listener.log, std::vector<std::string>{"inserted P [0,2,4]"});

    // An equal key goes after the one already there; indexOf finds the very node.
    auto twin = named("3b", 3);
    TreeNode* const pTwin = twin.get();
    EXPECT_TRUE(parent->insertChildAt(std::move(twin), 0));
    EXPECT_EQ(names(parent->getChildren()), "1,2,3,3b,4,5");
    EXPECT_EQ(parent->indexOf(*pTwin), 3);
    EXPECT_EQ(parent->indexOf(*parent->getChildAt(2)), 2);
}

TEST(TreeNodeTest, InsertionTurnsAPartialLinkElsewhereIntoAFullOneAndRefusesOneToTheSameParent) {
    struct Row {
        const char* name;
        bool sorts;
        const char* expression;
    };
    const Row rows[] = {
        {"list", false, "ListTreeInserter::insertChildren|Assertion Failed [false]"},
        {"sorted", true, "SortedTreeInserter::insertChildren|Assertion Failed [(*childIt)->getParent() != &parent]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AssertionCapture assertions;
        auto parent = parentWith("a", row.sorts);
        NamedNode elsewhere("e");

        auto wanderer = named("w", 5);
        TreeNode* const pWanderer = wanderer.get();
        EXPECT_EQ(wanderer->setParent(elsewhere), nullptr);
        EXPECT_TRUE(parent->addChild(std::move(wanderer)));
        EXPECT_EQ(pWanderer->getParent(), parent.get());
        EXPECT_TRUE(pWanderer->isFullParentLink());

        auto twin = named("t", 6);
        EXPECT_EQ(twin->setParent(*parent), nullptr);
        TreeNode::OwnedSequence both;
        both.push_back(named("x", 7));
        both.push_back(std::move(twin));
        EXPECT_FALSE(parent->addChildren(std::move(both)));
        EXPECT_EQ(names(parent->getChildren()), "a,w");
        EXPECT_EQ(assertions.reports(), std::vector<std::string>{row.expression});
    }
}

TEST(TreeNodeTest, UpdateChildPositionMovesOnlyAChildOutOfOrder) {
    auto parent = std::make_unique<NamedNode>("P", 0, true);
    for (const int key : {1, 2, 3, 4}) {
        parent->addChild(named(std::to_string(key), key));
    }
    ModelFixture fixture(*parent);
    auto* const pTwo = static_cast<NamedNode*>(parent->getChildAt(1));

    pTwo->setKey(2);  // still in order
    EXPECT_FALSE(parent->updateChildPosition(*pTwo));
    EXPECT_TRUE(fixture.listener.log.empty());

    pTwo->setKey(9);
    EXPECT_TRUE(parent->updateChildPosition(*pTwo));
    EXPECT_EQ(names(parent->getChildren()), "1,3,4,2");
    EXPECT_EQ(fixture.listener.log, std::vector<std::string>{"structure P"});
}

TEST(TreeNodeTest, APartialLinkReachesTheParentButIsNoChildAndReportsNothing) {
    auto root = parentWith("a");
    ModelFixture fixture(*root);
    TreeNode& a = *root->getChildAt(0);

    NamedNode partial("partial");
    EXPECT_EQ(partial.setParent(a), nullptr);
    EXPECT_EQ(partial.getParent(), &a);
    EXPECT_FALSE(partial.isFullParentLink());
    EXPECT_EQ(a.getChildCount(), 0);
    EXPECT_EQ(&partial.getRoot(), root.get());
    EXPECT_EQ(partial.getLevel(), 2);
    const std::vector<const TreeNode*> path = partial.getPath();
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path.front(), root.get());
    EXPECT_EQ(path.back(), &partial);
    EXPECT_TRUE(partial.isDescendantOrEqualTo(*root));
    EXPECT_TRUE(root->isAncestorOrEqualTo(partial));
    EXPECT_FALSE(partial.hasFullyLinkedAncestors());
    EXPECT_EQ(partial.getTreeModel(), nullptr);

    partial.notifyNodeChanged(nullptr, 7);
    EXPECT_TRUE(fixture.listener.log.empty());

    // The fully linked child of the same tree reports to the model; a full child below a
    // partially linked node reports nothing.
    a.notifyNodeChanged(nullptr, 7);
    EXPECT_EQ(fixture.listener.log, std::vector<std::string>{"changed a 7"});
    ASSERT_TRUE(partial.addChild(named("below")));
    EXPECT_EQ(partial.getChildAt(0)->getTreeModel(), nullptr);
    partial.getChildAt(0)->notifyNodeChanged(nullptr, 1);
    EXPECT_EQ(fixture.listener.log.size(), 1u);

    EXPECT_EQ(partial.clearParent(), nullptr);
    EXPECT_TRUE(partial.isRoot());
}

TEST(TreeNodeTest, ClearingAFullLinkHandsTheNodeBackAndReportsTheRemoval) {
    auto root = parentWith("abc");
    ModelFixture fixture(*root);
    TreeNode* const pB = root->getChildAt(1);
    const TreeNode::Owned b = pB->clearParent();
    EXPECT_EQ(b.get(), pB);
    EXPECT_TRUE(b->isRoot());
    EXPECT_FALSE(b->isFullParentLink());
    EXPECT_EQ(names(root->getChildren()), "a,c");
    EXPECT_EQ(fixture.listener.log, std::vector<std::string>{"removed P [1] b"});
}

TEST(TreeNodeTest, DepthFirstIterationIsPreOrderWithinTheStartSubtree) {
    NamedNode root("R");
    root.addChild(named("A"));
    root.addChild(named("B"));
    TreeNode& a = *root.getChildAt(0);
    a.addChild(named("A1"));
    a.addChild(named("A2"));
    a.getChildAt(1)->addChild(named("A2x"));

    struct Row {
        const char* name;
        const TreeNode* start;
        std::vector<std::string> walked;
    };
    const Row rows[] = {
        {"from the root", &root, {"R", "A", "A1", "A2", "A2x", "B"}},
        {"from an inner node", &a, {"A", "A1", "A2", "A2x"}},
        {"from a leaf", root.getChildAt(1), {"B"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DepthFirstTreeIterator it = row.start->getDepthFirstIterator();
        EXPECT_EQ(preOrder(it), row.walked);
        while (it.hasMore()) {
            it.getNext();
        }
        EXPECT_EQ(it.getNext(), nullptr);
    }
}

TEST(TreeNodeTest, AWalkThatRefusesDescentSkipsThoseChildren) {
    class SkipA final : public DepthFirstTreeIterator {
    public:
        using DepthFirstTreeIterator::DepthFirstTreeIterator;
        int pushes = 0;
        int pops = 0;

    protected:
        bool continueDescent(const TreeNode& node) const override { return nameOf(&node) != "A"; }
        void onPushStack() override { ++pushes; }
        void onPopStack() override { ++pops; }
    };
    NamedNode root("R");
    root.addChild(named("A"));
    root.addChild(named("B"));
    root.getChildAt(0)->addChild(named("A1"));
    root.getChildAt(1)->addChild(named("B1"));
    SkipA it(&root);
    std::vector<std::string> walked;
    while (it.hasMore()) {
        walked.push_back(nameOf(it.getNext()));
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"R", "A", "B", "B1"}));
    EXPECT_EQ(it.pushes, 2);
    EXPECT_EQ(it.pops, 2);
}

TEST(TreeNodeTest, RemovalHandsTheNodesBackAndReportsTheirFormerPositions) {
    struct Row {
        const char* name;
        std::function<TreeNode::OwnedSequence(TreeNode&)> remove;
        const char* left;
        const char* report;
        std::size_t assertions;
    };
    const Row rows[] = {
        {"a range", [](TreeNode& p) { return p.removeChildren(1, 2); }, "a,d", "removed P [1,2] b,c", 0},
        {"a list in its own order",
         [](TreeNode& p) { return p.removeChildren(std::vector<TreeNode*>{p.getChildAt(3), p.getChildAt(0)}); },
         "b,c", "removed P [3,0] d,a", 0},
        {"a list with a stranger",
         [](TreeNode& p) {
             static NamedNode stranger("s");
             return p.removeChildren(std::vector<TreeNode*>{&stranger, p.getChildAt(2)});
         },
         "a,b,d", "removed P [2] c", 1},
        {"a range past the end", [](TreeNode& p) { return p.removeChildren(2, 4); }, "a,b,c,d", "", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AssertionCapture assertions;
        auto parent = parentWith("abcd");
        ModelFixture fixture(*parent);
        const TreeNode::OwnedSequence removed = row.remove(*parent);
        EXPECT_EQ(names(parent->getChildren()), row.left);
        const std::vector<std::string> expected =
            std::string(row.report).empty() ? std::vector<std::string>{} : std::vector<std::string>{row.report};
        EXPECT_EQ(fixture.listener.log, expected);
        EXPECT_EQ(assertions.count(), row.assertions);
        for (const TreeNode::Owned& node : removed) {
            EXPECT_TRUE(node->isRoot());
            EXPECT_FALSE(node->isFullParentLink());
        }
    }
}

TEST(TreeNodeTest, RemoveChildAtOutOfRangeChangesNothing) {
    AssertionCapture assertions;
    auto parent = parentWith("a");
    EXPECT_EQ(parent->removeChildAt(1), nullptr);
    EXPECT_EQ(parent->removeChildAt(-1), nullptr);
    EXPECT_EQ(parent->getChildCount(), 1);
    EXPECT_EQ(assertions.reports(),
              (std::vector<std::string>{"TreeNode::removeChildAt|Assertion Failed [m_pChildren != 0 && index < m_pChildren->size()]",
                                        "TreeNode::removeChildAt|Assertion Failed [index >= 0]"}));
}

TEST(TreeNodeTest, RemoveAndDeleteAllChildrenReportsBeforeTheChildrenGo) {
    class Watched final : public NamedNode {
    public:
        explicit Watched(std::vector<std::string>& log) : NamedNode("w"), m_log(log) {}
        ~Watched() override { m_log.push_back("destroyed"); }

    private:
        std::vector<std::string>& m_log;
    };
    auto root = parentWith("a");
    ModelFixture fixture(*root);
    root->getChildAt(0)->addChild(std::make_unique<Watched>(fixture.listener.log));
    root->getChildAt(0)->addChild(named("leaf"));
    fixture.listener.log.clear();
    root->removeAndDeleteAllChildren();
    EXPECT_EQ(root->getChildCount(), 0);
    // The dying subtree reports nothing of itself.
    EXPECT_EQ(fixture.listener.log, (std::vector<std::string>{"structure P", "destroyed"}));
}

TEST(TreeNodeTest, AVeryDeepTreeIsDestroyedWithoutRecursion) {
    auto root = std::make_unique<NamedNode>("root");
    TreeNode* pTip = root.get();
    for (int level = 0; level < 200000; ++level) {
        pTip->addChild(named("d"));
        pTip = pTip->getChildAt(0);
    }
    EXPECT_EQ(pTip->getLevel(), 200000);
    root.reset();
}

TEST(TreeNodeTest, CloningCopiesOneLevelAndFindChildrenFilters) {
    auto parent = parentWith("abc");
    parent->getChildAt(0)->addChild(named("deep"));
    const TreeNode::Owned copy = parent->cloneElementAndChildren();
    EXPECT_EQ(names(copy->getChildren()), "a,b,c");
    EXPECT_EQ(copy->getChildAt(0)->getChildCount(), 0);
    EXPECT_EQ(copy->getChildAt(2)->getParent(), copy.get());

    class OddKeys final : public AcceptNodePred {
    public:
        bool isAccepted(const TreeNode& node) const override { return static_cast<const NamedNode&>(node).key() % 2; }
    };
    EXPECT_EQ(names(parent->findChildren(OddKeys())), "a,c");
}

TEST(TreeNodeTest, ARootDestroyedBeforeItsModelLeavesTheModelWithoutRoot) {
    TreeModel model;
    {
        NamedNode root("R");
        model.setRoot(root);
        EXPECT_EQ(root.getTreeModel(), &model);
    }
    EXPECT_EQ(model.getRoot(), nullptr);
}

}  // namespace
