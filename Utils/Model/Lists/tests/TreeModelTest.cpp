#include "Utils/Model/Lists/tests/TreeTestNodes.h"

#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Root R with children P (children 0..4) and Q (one child).
struct TwoParents {
    TwoParents() : root("R") {
        root.addChild(named("P"));
        root.addChild(named("Q"));
        for (int i = 0; i < 5; ++i) {
            p().addChild(named(std::to_string(i)));
        }
        q().addChild(named("q0"));
        model.setRoot(root);
        model.addTreeModelListener(all);
        model.addTreeModelListener(movesOnly);
    }
    ~TwoParents() {
        model.removeTreeModelListener(all);
        model.removeTreeModelListener(movesOnly);
    }
    TreeNode& p() { return *root.getChildAt(0); }
    TreeNode& q() { return *root.getChildAt(1); }

    NamedNode root;
    TreeModel model;
    RecordingTreeListener all;
    RecordingTreeListener movesOnly{false};
};

TEST(TreeModelTest, AMoveTransactionShowsOneMoveToListenersThatAskForIt) {
    TwoParents tree;
    tree.model.beginTransaction(tree.p());
    EXPECT_TRUE(tree.model.isTransactionInProgress());
    TreeNode::Owned moved = tree.p().removeChildAt(3);
    tree.q().addChild(named("q1"));  // another parent: everyone hears at once, nothing recorded
    EXPECT_TRUE(tree.p().insertChildAt(std::move(moved), 0));
    tree.model.endTransaction();
    EXPECT_FALSE(tree.model.isTransactionInProgress());

    EXPECT_EQ(names(tree.p().getChildren()), "3,0,1,2,4");
    EXPECT_EQ(tree.movesOnly.log, (Log{"inserted Q [1]", "moved P [3]->[0]"}));
    EXPECT_EQ(tree.all.log, (Log{"removed P [3] 3", "inserted Q [1]", "inserted P [0]", "moved P [3]->[0]"}));
}

TEST(TreeModelTest, AnUnevenTransactionSendsOnlyThePairsThatExist) {
    AssertionCapture assertions;
    TwoParents tree;
    tree.model.beginTransaction(tree.p());
    const TreeNode::OwnedSequence gone = tree.p().removeChildren(0, 1);
    tree.model.endTransaction();
    EXPECT_EQ(tree.movesOnly.log, (Log{"moved P []->[]"}));
    EXPECT_EQ(assertions.count(), 1u);

    tree.model.endTransaction();  // none open: reported, nothing sent
    EXPECT_EQ(tree.movesOnly.log.size(), 1u);
    EXPECT_EQ(assertions.count(), 3u);
}

TEST(TreeModelTest, LockedNodeChangesGoOutAsOneBatchWhenReleased) {
    TwoParents tree;
    EXPECT_FALSE(tree.model.lockNodeChangeUpdates(true));
    EXPECT_TRUE(tree.model.lockNodeChangeUpdates(true));
    tree.p().notifyNodeChanged(nullptr, 0);
    tree.q().notifyNodeChanged(nullptr, 0);
    tree.p().notifyNodeChanged(nullptr, 0);
    EXPECT_TRUE(tree.all.log.empty());
    // Structure changes are not held back.
    tree.p().notifyNodeCompletelyChanged();
    EXPECT_EQ(tree.all.log, (Log{"structure P"}));
    EXPECT_TRUE(tree.model.lockNodeChangeUpdates(false));
    EXPECT_EQ(tree.all.log, (Log{"structure P", "nodesChanged P,Q"}));
    EXPECT_FALSE(tree.model.lockNodeChangeUpdates(false));
    EXPECT_EQ(tree.all.log.size(), 2u);
}

TEST(TreeModelTest, RootsListenersAndTheEnablingHook) {
    AssertionCapture assertions;
    TreeModel model;
    RecordingTreeListener listener;
    model.addTreeModelListener(listener);
    NamedNode first("first");
    NamedNode second("second");
    model.setRoot(first);
    model.setRoot(second);
    EXPECT_EQ(first.getTreeModel(), nullptr);
    EXPECT_EQ(second.getTreeModel(), &model);
    model.clearRoot();
    EXPECT_EQ(model.getRoot(), nullptr);
    EXPECT_EQ(listener.log, (Log{"structure first", "structure second"}));

    EXPECT_FALSE(model.isNodeEnabled(first));
    model.setNodeEnabled(first, true);
    EXPECT_FALSE(model.isNodeEnabled(first));
    EXPECT_TRUE(model.isAutoExpand());

    RecordingTreeListener stranger;
    model.removeTreeModelListener(stranger);
    EXPECT_EQ(model.getListenerCount(), 1);
    EXPECT_EQ(assertions.reports(),
              (std::vector<std::string>{"TreeModel::removeTreeModelListener|Assertion Failed [it != m_listeners.end()]"}));
    model.removeTreeModelListener(listener);
    EXPECT_EQ(model.getListenerCount(), 0);
}

TEST(TreeModelTest, AListenerRemovedDuringADeliveryIsNotCalledAfterwards) {
    TreeModel model;
    NamedNode root("R");
    model.setRoot(root);
    RecordingTreeListener second;
    class Remover final : public RecordingTreeListener {
    public:
        explicit Remover(TreeModelListener& other) : m_other(other) {}
        void treeStructureChanged(TreeNode& node) override {
            RecordingTreeListener::treeStructureChanged(node);
            getModelBeingMonitored()->removeTreeModelListener(m_other);
        }

    private:
        TreeModelListener& m_other;
    } remover(second);
    model.addTreeModelListener(remover);
    model.addTreeModelListener(second);
    root.notifyNodeCompletelyChanged();
    EXPECT_EQ(remover.log, (Log{"structure R"}));
    EXPECT_TRUE(second.log.empty());
    model.removeTreeModelListener(remover);
}

}  // namespace
