#pragma once

#include "Utils/Model/Lists/TreeModelListener.h"

#include <atomic>
#include <memory>
#include <vector>

class TreeNode;

// Holds the root of one tree (not owned) and tells its listeners, in registration order,
// of every change the nodes report. A move transaction lets a caller remove children of
// one parent and insert them again, and have listeners that ask for it see one moved
// notification; the lock on node-change updates gathers node changes into one batch.
// One thread; misuse is reported through VAssertDoAssertion and nothing throws.
class TreeModel {
public:
    TreeModel() = default;
    explicit TreeModel(TreeNode& root);
    TreeModel(const TreeModel&) = delete;
    TreeModel& operator=(const TreeModel&) = delete;
    virtual ~TreeModel();

    virtual void addTreeModelListener(TreeModelListener& listener);
    virtual void removeTreeModelListener(TreeModelListener& listener);
    virtual TreeNode* getRoot() const { return m_pRoot; }
    // clearRoot, then root (which must have no parent) becomes the root, reported as
    // completely changed.
    virtual void setRoot(TreeNode& root);
    // Reports nothing.
    virtual void clearRoot();
    // Hooks for models that grey out nodes: the base enables none and ignores the setting.
    virtual bool isNodeEnabled(const TreeNode& /*node*/) const { return false; }
    virtual void setNodeEnabled(TreeNode& /*node*/, bool /*enabled*/) {}

    int getListenerCount() const { return static_cast<int>(m_listeners.size()); }
    bool isAutoExpand() const { return m_autoExpand; }
    void setAutoExpand(bool autoExpand) { m_autoExpand = autoExpand; }

    bool isTransactionInProgress() const { return m_pMovedItemIndices != nullptr; }
    // Transactions do not nest.
    void beginTransaction(TreeNode& parent);
    void endTransaction();
    // Returns the previous state, so callers can nest lock and restore.
    bool lockNodeChangeUpdates(bool lock);

    void notifyNodeCompletelyChanged(TreeNode& node);

    // Whether any model has a root now. Finding a node's model climbs to its root, so
    // while no model has one, nodes skip the climb: building a deep tree (a parsed file,
    // say) then stays linear.
    static bool anyModelHasRoot() { return s_modelsWithRoot.load(std::memory_order_relaxed) > 0; }

protected:
    const std::vector<TreeModelListener*>& getListeners() const { return m_listeners; }

    void notifyNodeChanged(TreeNode& node, const void* data, unsigned hint);
    void notifyNodesChanged(const std::vector<TreeNode*>& nodes);
    void notifyNodesWereInserted(TreeNode& parent, const int* indices, int count);
    void notifyNodesWereRemoved(TreeNode& parent, const int* indices, const std::vector<TreeNode*>& removed);
    void notifyNodesMoved(TreeNode& parent, const std::vector<int>& oldIndices, const std::vector<int>& newIndices);
    void notifyNodeReplaced(TreeNode& parent, TreeNode& oldNode, TreeNode& newNode);

private:
    friend class TreeNode;
    friend class TreeModelListener;

    struct MovedItemIndices {
        std::vector<int> removed;
        std::vector<int> inserted;
    };

    // Calls each listener still registered; with onlyTransactionListeners, only those that
    // allow updates during a transaction.
    template <class Call>
    void deliver(Call call, bool onlyTransactionListeners = false);
    bool isTransactionParent(const TreeNode& parent) const;
    // The root is being destroyed.
    void forgetRoot(TreeNode& root);
    // A listener is being destroyed while registered.
    void dropListener(TreeModelListener& listener);

    void attachRoot(TreeNode& root);
    void detachRoot();

    static std::atomic<int> s_modelsWithRoot;

    TreeNode* m_pRoot = nullptr;
    std::vector<TreeModelListener*> m_listeners;
    std::unique_ptr<MovedItemIndices> m_pMovedItemIndices;
    TreeNode* m_pTransactionParent = nullptr;
    std::vector<TreeNode*> m_pendingChangedNodes;
    bool m_nodeChangeUpdatesLocked = false;
    bool m_autoExpand = true;
};
