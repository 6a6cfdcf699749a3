#include "Utils/Model/Lists/TreeAdapter.h"
#include "Utils/Model/Lists/TruncatedDepthIterator.h"
#include "Utils/Model/Lists/tests/TreeTestNodes.h"

#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The test nodes behind a node, through any number of mirrors.
const NamedNode& sourceOf(const TreeNode& node) {
    const TreeNode* pNode = &node;
    while (const auto* pHandler = dynamic_cast<const TreeNodeHandler*>(pNode)) {
        pNode = pHandler->getNode();
    }
    return static_cast<const NamedNode&>(*pNode);
}

class ByKey final : public TreeNodeSortPred {
public:
    bool operator()(const TreeNode& a, const TreeNode& b) const override {
        return sourceOf(a).key() < sourceOf(b).key();
    }
};

// Shows every node whose name does not begin with "x", children sorted by key, and
// counts its updates and the handlers alive.
class TestHandler : public TreeNodeHandler {
public:
    explicit TestHandler(const TreeNode& source) : TreeNodeHandler(source) { ++s_alive; }
    ~TestHandler() override { --s_alive; }

    const VDescriptor* getDescriptor() const override { return nullptr; }
    bool allows(const TreeNode& sourceChild) const override { return sourceOf(sourceChild).name()[0] != 'x'; }
    void update() override { ++updates; }
    OwnedHandler createChildHandler(const TreeNode& sourceChild) override {
        auto handler = std::make_unique<TestHandler>(sourceChild);
        handler->buildSubTree();
        return handler;
    }
    const TreeNodeSortPred& getChildSortPredicate() const override {
        static const ByKey byKey;
        return byKey;
    }

    static inline int s_alive = 0;
    int updates = 0;
};

class TestAdapter : public TreeAdapter {
protected:
    TreeNodeHandler::OwnedHandler createTreeNodeHandler(const TreeNode& source) override {
        return std::make_unique<TestHandler>(source);
    }
};

// The mirror as text: each handler's source name with its children in brackets.
std::string shape(const TreeNode* pNode) {
    if (pNode == nullptr) {
        return "-";
    }
    std::string text = sourceOf(*pNode).name();
    if (pNode->getChildCount() > 0) {
        text += "(";
        for (const TreeNode* pChild : pNode->getChildren()) {
            text += (text.back() == '(' ? "" : " ") + shape(pChild);
        }
        text += ")";
    }
    return text;
}

// Fails unless the handler tree below handler mirrors the tree below its source: the
// allowed source children, each once, sorted by key, and so on down.
void expectMirrors(const TreeNodeHandler& handler, const TreeNode& source) {
    ASSERT_EQ(handler.getNode(), &source);
    std::vector<const TreeNode*> expected;
    for (const TreeNode* pChild : source.getChildren()) {
        if (handler.allows(*pChild)) {
            expected.push_back(pChild);
        }
    }
    std::vector<const TreeNode*> mirrored;
    for (const TreeNode* pChild : handler.getChildren()) {
        mirrored.push_back(static_cast<const TreeNodeHandler*>(pChild)->getNode());
    }
    EXPECT_TRUE(std::is_sorted(mirrored.begin(), mirrored.end(), [](const TreeNode* a, const TreeNode* b) {
        return sourceOf(*a).key() < sourceOf(*b).key();
    })) << shape(&handler);
    std::sort(expected.begin(), expected.end());
    std::sort(mirrored.begin(), mirrored.end());
    ASSERT_EQ(mirrored, expected) << shape(&handler);
    for (const TreeNode* pChild : handler.getChildren()) {
        const auto& childHandler = static_cast<const TreeNodeHandler&>(*pChild);
        EXPECT_EQ(childHandler.getParent(), &handler);
        expectMirrors(childHandler, *childHandler.getNode());
    }
}

NamedNode& child(TreeNode& parent, int index) { return static_cast<NamedNode&>(*parent.getChildAt(index)); }

// Source R(a:3 b:1(b1:2 b2:1) xhidden:2(xh1)) observed by an adapter with a recording
// listener of its own.
struct Mirror {
    Mirror() : root("R") {
        root.addChild(named("a", 3));
        root.addChild(named("b", 1));
        root.addChild(named("xhidden", 2));
        child(root, 1).addChild(named("b1", 2));
        child(root, 1).addChild(named("b2", 1));
        child(root, 2).addChild(named("xh1", 0));
        source.setRoot(root);
        adapter.setModel(source);
        adapter.addTreeModelListener(views);
    }
    ~Mirror() {
        adapter.removeTreeModelListener(views);
        adapter.clearModel();
    }
    NamedNode& a() { return child(root, 0); }
    NamedNode& b() { return child(root, 1); }

    NamedNode root;
    TreeModel source;
    TestAdapter adapter;
    RecordingTreeListener views;
};

TEST(TreeAdapterTest, TheMirrorShowsTheAllowedNodesSortedByTheirHandlers) {
    Mirror tree;
    EXPECT_EQ(shape(tree.adapter.getRoot()), "R(b(b2 b1) a)");
    expectMirrors(*tree.adapter.locateHandlerFor(tree.root), tree.root);
    EXPECT_EQ(tree.adapter.locateHandlerFor(child(tree.root, 2)), nullptr);
    EXPECT_EQ(tree.adapter.locateHandlerFor(child(child(tree.root, 2), 0)), nullptr);
    EXPECT_EQ(tree.adapter.getRoot()->getDepthFirstIterator().getNext(), tree.adapter.locateHandlerFor(tree.root));
    EXPECT_EQ(tree.adapter.getModel(), &tree.source);
    EXPECT_EQ(tree.source.getListenerCount(), 1);
}

TEST(TreeAdapterTest, ChangesOfTheObservedTreeReachTheAdaptersListeners) {
    Mirror tree;
    NamedNode& b = tree.b();
    b.addChild(named("b3", 0));                         // sorted in first
    tree.root.addChild(named("xnew", 0));               // not allowed: nothing
    TreeNode::Owned gone = tree.root.removeChildAt(0);  // a
    b.notifyNodeChanged(nullptr, 7);
    EXPECT_EQ(shape(tree.adapter.getRoot()), "R(b(b3 b2 b1))");
    // The listener prints source names: the handlers stand for them.
    EXPECT_EQ(tree.views.log, (Log{"inserted b [0]", "removed R [1] a", "changed b 7"}));
    EXPECT_EQ(static_cast<TestHandler*>(tree.adapter.locateHandlerFor(b))->updates, 1);
    expectMirrors(*tree.adapter.locateHandlerFor(tree.root), tree.root);
}

TEST(TreeAdapterTest, AKeyChangeMovesTheHandlerAndReportsItsParentInsteadOfTheNode) {
    Mirror tree;
    NamedNode& b1 = child(tree.b(), 0);
    b1.setKey(0);  // b2:1 now sorts after b1
    b1.notifyNodeChanged(nullptr, 1);
    EXPECT_EQ(shape(tree.adapter.getRoot()), "R(b(b1 b2) a)");
    b1.setKey(-5);  // still first
    b1.notifyNodeChanged(nullptr, 2);
    EXPECT_EQ(tree.views.log, (Log{"structure b", "changed b1 2"}));
}

TEST(TreeAdapterTest, AStructureChangeRebuildsTheBranchAndOfTheRootTheWholeMirrorOnce) {
    Mirror tree;
    const int handlersBefore = TestHandler::s_alive;
    ASSERT_EQ(handlersBefore, 5);
    tree.b().removeAndDeleteAllChildren();
    EXPECT_EQ(shape(tree.adapter.getRoot()), "R(b a)");
    EXPECT_EQ(TestHandler::s_alive, 3);
    EXPECT_EQ(tree.views.log, (Log{"removed R [0] b", "inserted R [0]"}));

    tree.views.log.clear();
    const TreeNode* const pOldRoot = tree.adapter.getRoot();
    tree.root.notifyNodeCompletelyChanged();
    EXPECT_NE(tree.adapter.getRoot(), pOldRoot);
    EXPECT_EQ(TestHandler::s_alive, 3);  // the old handlers went, each once
    EXPECT_EQ(tree.views.log, (Log{"structure R"}));
    expectMirrors(*tree.adapter.locateHandlerFor(tree.root), tree.root);
}

TEST(TreeAdapterTest, RemovedNodesTakeTheirHandlersAlongAndNodesWithoutOneArePassedOver) {
    Mirror tree;
    const TreeNode::OwnedSequence gone = tree.root.removeChildren(0, 2);  // a, b (with b1, b2), xhidden
    EXPECT_EQ(shape(tree.adapter.getRoot()), "R");
    EXPECT_EQ(TestHandler::s_alive, 1);
    EXPECT_EQ(tree.views.log, (Log{"removed R [0,1] b,a"}));
}

TEST(TreeAdapterTest, AModelWithoutRootLeavesTheMirrorEmptyUntilItGetsOne) {
    AssertionCapture assertions;
    NamedNode root("R");
    TreeModel source;
    TestAdapter adapter;
    adapter.setModel(source);
    ASSERT_EQ(assertions.count(), 1U);
    EXPECT_NE(assertions.reports()[0].find("model.getRoot() != NULL"), std::string::npos);
    EXPECT_EQ(adapter.getRoot(), nullptr);

    source.setRoot(root);  // reported as a structure change of the new root
    root.addChild(named("a"));
    EXPECT_EQ(shape(adapter.getRoot()), "R(a)");
    adapter.clearModel();
    EXPECT_EQ(adapter.getRoot(), nullptr);
    EXPECT_EQ(source.getListenerCount(), 0);
    EXPECT_EQ(TestHandler::s_alive, 0);
}

TEST(TreeAdapterTest, ANewRootOfTheObservedModelReplacesTheMirror) {
    Mirror tree;
    NamedNode other("S");
    other.addChild(named("s", 1));
    tree.source.setRoot(other);
    EXPECT_EQ(shape(tree.adapter.getRoot()), "S(s)");
    EXPECT_EQ(TestHandler::s_alive, 2);
    tree.source.setRoot(tree.root);
}

TEST(TreeAdapterTest, TheMirrorsOwnRootIsRefusedAsASource) {
    AssertionCapture assertions;
    Mirror tree;
    TreeNode* const pRoot = tree.adapter.getRoot();
    tree.adapter.setRoot(*pRoot);  // a mirror of itself would point at the handlers it destroys
    EXPECT_EQ(assertions.count(), 1U);
    EXPECT_EQ(tree.adapter.getRoot(), pRoot);
    EXPECT_EQ(shape(pRoot), "R(b(b2 b1) a)");
}

TEST(TreeAdapterTest, SettingAnotherModelLeavesTheFirst) {
    Mirror tree;
    NamedNode otherRoot("S");
    TreeModel other(otherRoot);
    tree.adapter.setModel(other);
    EXPECT_EQ(tree.source.getListenerCount(), 0);
    EXPECT_EQ(shape(tree.adapter.getRoot()), "S");
    tree.a().notifyNodeChanged(nullptr, 0);
    EXPECT_EQ(tree.views.log, (Log{"structure S"}));
    tree.adapter.clearModel();
}

// Random edits of the observed tree: after each, the adapter mirrors it, and a second
// adapter that observes the first (as a view would, through its notifications alone)
// mirrors the first.
TEST(TreeAdapterTest, MirrorsFollowRandomEdits) {
    std::mt19937 random(20261218);
    NamedNode root("R");
    TreeModel source(root);
    TestAdapter adapter;
    TestAdapter view;
    adapter.setModel(source);
    view.setModel(adapter);
    std::vector<TreeNode::Owned> removed;
    int made = 0;

    const auto pickNode = [&]() -> TreeNode& {
        std::vector<TreeNode*> all;
        DepthFirstTreeIterator walk = root.getDepthFirstIterator();
        while (walk.hasMore()) {
            all.push_back(walk.getNext());
        }
        return *all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(random)];
    };
    for (int step = 0; step < 600; ++step) {
        TreeNode& node = pickNode();
        const int action = std::uniform_int_distribution<int>(0, 9)(random);
        if (action < 5) {
            const std::string prefix = std::uniform_int_distribution<int>(0, 5)(random) == 0 ? "x" : "n";
            const int position = std::uniform_int_distribution<int>(0, node.getChildCount())(random);
            node.insertChildAt(named(prefix + std::to_string(made++), std::uniform_int_distribution<int>(0, 20)(random)),
                               position);
        } else if (action < 7 && node.getChildCount() > 0) {
            const int first = std::uniform_int_distribution<int>(0, node.getChildCount() - 1)(random);
            const int last = std::uniform_int_distribution<int>(first, node.getChildCount() - 1)(random);
            for (TreeNode::Owned& gone : node.removeChildren(first, last)) {
                removed.push_back(std::move(gone));  // alive until the end, as a caller may keep them
            }
        } else if (action < 9 && &node != &root) {
            static_cast<NamedNode&>(node).setKey(std::uniform_int_distribution<int>(0, 20)(random));
            node.notifyNodeChanged(nullptr, 0);
        } else if (step % 7 == 0) {
            node.removeAndDeleteAllChildren();
        }
        ASSERT_NO_FATAL_FAILURE(expectMirrors(*adapter.locateHandlerFor(root), root)) << "step " << step;
        ASSERT_NO_FATAL_FAILURE(expectMirrors(*view.locateHandlerFor(*adapter.getRoot()), *adapter.getRoot()))
            << "step " << step;
    }
    EXPECT_GT(root.getChildCount(), 0);
    view.clearModel();
    adapter.clearModel();
    EXPECT_EQ(TestHandler::s_alive, 0);
}

// Shows the first child of a node named "group" in the group's place.
class SkippingHandler : public TestHandler {
public:
    using TestHandler::TestHandler;
    OwnedHandler createChildHandler(const TreeNode& sourceChild) override {
        const TreeNode* pShown = &sourceChild;
        if (sourceOf(sourceChild).name() == "group" && sourceChild.getChildCount() > 0) {
            pShown = sourceChild.getChildAt(0);
        }
        auto handler = std::make_unique<SkippingHandler>(*pShown);
        handler->buildSubTree();
        return handler;
    }
};

class SkippingAdapter : public TreeAdapter {
protected:
    TreeNodeHandler::OwnedHandler createTreeNodeHandler(const TreeNode& source) override {
        return std::make_unique<SkippingHandler>(source);
    }
};

TEST(TreeAdapterTest, AHandlerStandingAwayFromItsSourcesPlaceIsStillFound) {
    NamedNode root("R");
    root.addChild(named("group"));
    child(root, 0).addChild(named("member", 1));
    TreeModel source(root);
    SkippingAdapter adapter;
    adapter.setModel(source);
    RecordingTreeListener views;
    adapter.addTreeModelListener(views);
    ASSERT_EQ(shape(adapter.getRoot()), "R(member)");

    NamedNode& member = child(child(root, 0), 0);
    member.notifyNodeChanged(nullptr, 4);
    EXPECT_EQ(static_cast<TestHandler*>(adapter.locateHandlerFor(member))->updates, 1);
    const TreeNode::Owned gone = child(root, 0).removeChildAt(0);  // under the group, whose handler is missing
    EXPECT_EQ(views.log, (Log{"changed member 4"}));
    adapter.removeTreeModelListener(views);
    adapter.clearModel();
}

TEST(TreeAdapterTest, DestroyingTheAdapterLeavesTheModelAndDestroysTheMirror) {
    NamedNode root("R");
    root.addChild(named("a"));
    TreeModel source(root);
    {
        TestAdapter adapter;
        adapter.setModel(source);
        EXPECT_EQ(TestHandler::s_alive, 2);
    }
    EXPECT_EQ(source.getListenerCount(), 0);
    EXPECT_EQ(TestHandler::s_alive, 0);
}

// R(A(A1 A2) B(B1))
struct Branches {
    Branches() : root("R") {
        root.addChild(named("A"));
        root.addChild(named("B"));
        child(root, 0).addChild(named("A1"));
        child(root, 0).addChild(named("A2"));
        child(root, 1).addChild(named("B1"));
    }
    // The walk's names, with stopDescentOnThisBranch after each node named in stopAt.
    std::string walk(const std::vector<std::string>& stopAt) {
        TruncatedDepthIterator it(root);
        std::vector<TreeNode*> seen;
        while (it.hasMore()) {
            TreeNode* const pNode = it.getNext();
            seen.push_back(pNode);
            if (std::find(stopAt.begin(), stopAt.end(), nameOf(pNode)) != stopAt.end()) {
                it.stopDescentOnThisBranch();
            }
        }
        return names(seen);
    }
    NamedNode root;
};

TEST(TreeAdapterTest, TheTruncatedIteratorSkipsTheBranchItIsToldTo) {
    Branches tree;
    EXPECT_EQ(tree.walk({}), "R,A,A1,A2,B,B1");
    EXPECT_EQ(tree.walk({"A"}), "R,A,B,B1");
    EXPECT_EQ(tree.walk({"A", "B"}), "R,A,B");
    EXPECT_EQ(tree.walk({"R"}), "R");
    EXPECT_EQ(tree.walk({"A1", "B1"}), "R,A,A1,A2,B,B1");  // leaves: nothing to skip
    EXPECT_EQ(tree.walk({"A2"}), "R,A,A1,A2,B,B1");
}

}  // namespace
