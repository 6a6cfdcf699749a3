#include "Utils/Model/Lists/TreeModel.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Lists/ListenerIterator.h"
#include "Utils/Model/Lists/TreeNode.h"

#include <algorithm>

TreeModelListener::~TreeModelListener() {
    if (m_pModelBeingMonitored != nullptr) {
        VAssertDoAssertion(u"TreeModelListener::~TreeModelListener", __LINE__, "m_pModelBeingMonitored == NULL");
        m_pModelBeingMonitored->dropListener(*this);
    }
}

std::atomic<int> TreeModel::s_modelsWithRoot{0};

void TreeModel::attachRoot(TreeNode& root) {
    m_pRoot = &root;
    s_modelsWithRoot.fetch_add(1, std::memory_order_relaxed);
}

void TreeModel::detachRoot() {
    if (m_pRoot != nullptr) {
        m_pRoot = nullptr;
        s_modelsWithRoot.fetch_sub(1, std::memory_order_relaxed);
    }
}

TreeModel::TreeModel(TreeNode& root) { setRoot(root); }

TreeModel::~TreeModel() {
    m_nodeChangeUpdatesLocked = false;  // pending changes go to nobody
    m_pendingChangedNodes.clear();
    clearRoot();
    if (!m_listeners.empty()) {
        VAssertDoAssertion(u"TreeModel::~TreeModel", __LINE__, "m_listeners.empty()");
        for (TreeModelListener* pListener : m_listeners) {
            pListener->m_pModelBeingMonitored = nullptr;  // so none keeps a dangling model
        }
    }
    if (m_pTransactionParent != nullptr) {
        VAssertDoAssertion(u"TreeModel::~TreeModel", __LINE__, "m_pTransactionParent == NULL");
    }
    if (m_pMovedItemIndices != nullptr) {
        VAssertDoAssertion(u"TreeModel::~TreeModel", __LINE__, "m_pMovedItemIndices == NULL");
    }
}

void TreeModel::addTreeModelListener(TreeModelListener& listener) {
    listener.m_pModelBeingMonitored = this;
    m_listeners.push_back(&listener);
}

void TreeModel::removeTreeModelListener(TreeModelListener& listener) {
    const auto it = std::find(m_listeners.begin(), m_listeners.end(), &listener);
    if (it == m_listeners.end()) {
        VAssertDoAssertion(u"TreeModel::removeTreeModelListener", __LINE__, "it != m_listeners.end()");
        return;
    }
    m_listeners.erase(it);
    listener.m_pModelBeingMonitored = nullptr;
}

void TreeModel::dropListener(TreeModelListener& listener) {
    std::erase(m_listeners, &listener);
    listener.m_pModelBeingMonitored = nullptr;
}

void TreeModel::setRoot(TreeNode& root) {
    clearRoot();
    attachRoot(root);
    root.setTreeModel(this);
    notifyNodeCompletelyChanged(root);
}

void TreeModel::clearRoot() {
    if (m_pRoot != nullptr) {
        m_pRoot->setTreeModel(nullptr);
        detachRoot();
    }
}

void TreeModel::forgetRoot(TreeNode& root) {
    if (m_pRoot == &root) {
        detachRoot();
    }
    root.m_pTreeModel = nullptr;
}

template <class Call>
void TreeModel::deliver(Call call, bool onlyTransactionListeners) {
    ListenerIterator<TreeModelListener> it(m_listeners);
    while (it.hasMore()) {
        TreeModelListener* const pListener = it.getNext();
        if (pListener != nullptr && (!onlyTransactionListeners || pListener->allowsUpdatesDuringTransaction())) {
            call(*pListener);
        }
    }
}

bool TreeModel::isTransactionParent(const TreeNode& parent) const {
    return m_pMovedItemIndices != nullptr && m_pTransactionParent == &parent;
}

void TreeModel::notifyNodeChanged(TreeNode& node, const void* data, unsigned hint) {
    if (m_nodeChangeUpdatesLocked) {
        if (std::find(m_pendingChangedNodes.begin(), m_pendingChangedNodes.end(), &node) ==
            m_pendingChangedNodes.end()) {
            m_pendingChangedNodes.push_back(&node);
        }
        return;
    }
    deliver([&](TreeModelListener& listener) { listener.treeNodeChanged(node, data, hint); });
}

void TreeModel::notifyNodesChanged(const std::vector<TreeNode*>& nodes) {
    if (nodes.empty()) {
        return;
    }
    if (m_nodeChangeUpdatesLocked) {
        if (m_pendingChangedNodes.empty()) {
            m_pendingChangedNodes = nodes;
        } else {
            m_pendingChangedNodes.insert(m_pendingChangedNodes.end(), nodes.begin(), nodes.end());
            std::sort(m_pendingChangedNodes.begin(), m_pendingChangedNodes.end(), std::less<>());
            m_pendingChangedNodes.erase(std::unique(m_pendingChangedNodes.begin(), m_pendingChangedNodes.end()),
                                        m_pendingChangedNodes.end());
        }
        return;
    }
    deliver([&](TreeModelListener& listener) { listener.treeNodesChanged(nodes); });
}

void TreeModel::notifyNodeCompletelyChanged(TreeNode& node) {
    deliver([&](TreeModelListener& listener) { listener.treeStructureChanged(node); });
}

void TreeModel::notifyNodesWereInserted(TreeNode& parent, const int* indices, int count) {
    const bool recorded = isTransactionParent(parent);
    if (recorded) {
        m_pMovedItemIndices->inserted.insert(m_pMovedItemIndices->inserted.end(), indices, indices + count);
    }
    deliver([&](TreeModelListener& listener) { listener.treeNodesInserted(parent, indices, count); }, recorded);
}

void TreeModel::notifyNodesWereRemoved(TreeNode& parent, const int* indices, const std::vector<TreeNode*>& removed) {
    const bool recorded = isTransactionParent(parent);
    if (recorded) {
        m_pMovedItemIndices->removed.insert(m_pMovedItemIndices->removed.end(), indices, indices + removed.size());
    }
    deliver([&](TreeModelListener& listener) { listener.treeNodesRemoved(parent, indices, removed); }, recorded);
}

void TreeModel::notifyNodesMoved(TreeNode& parent, const std::vector<int>& oldIndices,
                                 const std::vector<int>& newIndices) {
    deliver([&](TreeModelListener& listener) { listener.treeNodesMoved(parent, oldIndices, newIndices); });
}

void TreeModel::notifyNodeReplaced(TreeNode& parent, TreeNode& oldNode, TreeNode& newNode) {
    deliver([&](TreeModelListener& listener) { listener.treeNodeReplaced(parent, oldNode, newNode); });
}

void TreeModel::beginTransaction(TreeNode& parent) {
    if (m_pTransactionParent != nullptr) {
        VAssertDoAssertion(u"TreeModel::beginTransaction", __LINE__, "m_pTransactionParent == NULL");
    }
    if (m_pMovedItemIndices != nullptr) {
        VAssertDoAssertion(u"TreeModel::beginTransaction", __LINE__, "!isTransactionInProgress()");
        VAssertDoAssertion(u"TreeModel::beginTransaction", __LINE__, "m_pMovedItemIndices == NULL");
    }
    m_pMovedItemIndices = std::make_unique<MovedItemIndices>();
    m_pTransactionParent = &parent;
}

void TreeModel::endTransaction() {
    if (!isTransactionInProgress()) {
        VAssertDoAssertion(u"TreeModel::endTransaction", __LINE__, "isTransactionInProgress()");
    }
    if (m_pTransactionParent == nullptr) {
        VAssertDoAssertion(u"TreeModel::endTransaction", __LINE__, "m_pTransactionParent != NULL");
    }
    if (m_pMovedItemIndices == nullptr || m_pTransactionParent == nullptr) {
        m_pMovedItemIndices.reset();
        m_pTransactionParent = nullptr;
        return;
    }
    // Closed before delivery, so a listener may open the next one.
    const std::unique_ptr<MovedItemIndices> record = std::move(m_pMovedItemIndices);
    TreeNode& parent = *m_pTransactionParent;
    m_pTransactionParent = nullptr;
    if (record->removed.size() != record->inserted.size()) {
        // Listeners pair the two by position: only the pairs that exist are sent.
        VAssertDoAssertion(u"TreeModel::endTransaction", __LINE__, "removed.size() == inserted.size()");
        const std::size_t pairs = std::min(record->removed.size(), record->inserted.size());
        record->removed.resize(pairs);
        record->inserted.resize(pairs);
    }
    notifyNodesMoved(parent, record->removed, record->inserted);
}

bool TreeModel::lockNodeChangeUpdates(bool lock) {
    const bool previous = m_nodeChangeUpdatesLocked;
    if (previous == lock) {
        return previous;
    }
    m_nodeChangeUpdatesLocked = lock;
    if (!lock && !m_pendingChangedNodes.empty()) {
        const std::vector<TreeNode*> pending = std::move(m_pendingChangedNodes);
        m_pendingChangedNodes.clear();
        deliver([&](TreeModelListener& listener) { listener.treeNodesChanged(pending); });
    }
    return previous;
}
