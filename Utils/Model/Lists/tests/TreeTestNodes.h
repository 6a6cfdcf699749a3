#pragma once

#include "Utils/Model/Lists/SortedTreeInserter.h"
#include "Utils/Model/Lists/TreeModel.h"
#include "Utils/Model/Lists/TreeNode.h"
#include "Utils/Model/Lists/TreeNodeHandler.h"

#include <memory>
#include <string>
#include <vector>

// Test nodes: a name and an integer key; children in list order unless the node sorts.
class NamedNode : public TreeNode {
public:
    explicit NamedNode(std::string name, int key = 0, bool sorts = false)
        : m_name(std::move(name)), m_key(key), m_sorts(sorts) {}

    Owned cloneNode() const override { return std::make_unique<NamedNode>(m_name, m_key, m_sorts); }
    const VDescriptor* getDescriptor() const override { return nullptr; }
    const TreeInserter& getInserter() const override;

    const std::string& name() const { return m_name; }
    int key() const { return m_key; }
    void setKey(int key) { m_key = key; }

private:
    std::string m_name;
    int m_key;
    bool m_sorts;
};

// A node class that keeps the base inserter: a leaf.
class LeafNode : public TreeNode {
public:
    Owned cloneNode() const override { return std::make_unique<LeafNode>(); }
    const VDescriptor* getDescriptor() const override { return nullptr; }
};

inline const TreeInserter& NamedNode::getInserter() const {
    class ByKey final : public TreeNodeSortPred {
    public:
        bool operator()(const TreeNode& a, const TreeNode& b) const override {
            return static_cast<const NamedNode&>(a).key() < static_cast<const NamedNode&>(b).key();
        }
    };
    static const SortedTreeInserter sorted(std::make_unique<ByKey>());
    return m_sorts ? static_cast<const TreeInserter&>(sorted) : ListTreeInserter::shared();
}

inline std::unique_ptr<NamedNode> named(const std::string& name, int key = 0) {
    return std::make_unique<NamedNode>(name, key);
}

// The name of a test node, or of the test node a handler of a mirror stands for.
inline std::string nameOf(const TreeNode* pNode) {
    while (const auto* pHandler = dynamic_cast<const TreeNodeHandler*>(pNode)) {
        pNode = pHandler->getNode();
    }
    return pNode == nullptr ? "-" : static_cast<const NamedNode*>(pNode)->name();
}

inline std::string names(const std::vector<TreeNode*>& nodes) {
    std::string text;
    for (const TreeNode* pNode : nodes) {
        text += (text.empty() ? "" : ",") + nameOf(pNode);
    }
    return text;
}

inline std::string join(const std::vector<int>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += (i == 0 ? "" : ",") + std::to_string(values[i]);
    }
    return text + "]";
}

// Writes every notification it receives as one line.
class RecordingTreeListener : public TreeModelListener {
public:
    explicit RecordingTreeListener(bool allowsUpdatesDuringTransaction = true)
        : TreeModelListener(allowsUpdatesDuringTransaction) {}

    void treeNodeChanged(TreeNode& node, const void* /*data*/, unsigned hint) override {
        log.push_back("changed " + nameOf(&node) + " " + std::to_string(hint));
    }
    void treeNodesChanged(const std::vector<TreeNode*>& nodes) override {
        log.push_back("nodesChanged " + names(nodes));
    }
    void treeStructureChanged(TreeNode& node) override { log.push_back("structure " + nameOf(&node)); }
    void treeNodesInserted(TreeNode& parent, const int* indices, int count) override {
        log.push_back("inserted " + nameOf(&parent) + " " + join(std::vector<int>(indices, indices + count)));
    }
    void treeNodesRemoved(TreeNode& parent, const int* indices, const std::vector<TreeNode*>& removed) override {
        log.push_back("removed " + nameOf(&parent) + " " +
                      join(std::vector<int>(indices, indices + removed.size())) + " " + names(removed));
    }
    void treeNodesMoved(TreeNode& parent, const std::vector<int>& oldIndices,
                        const std::vector<int>& newIndices) override {
        log.push_back("moved " + nameOf(&parent) + " " + join(oldIndices) + "->" + join(newIndices));
    }
    void treeNodeReplaced(TreeNode& parent, TreeNode& oldNode, TreeNode& newNode) override {
        log.push_back("replaced " + nameOf(&parent) + " " + nameOf(&oldNode) + "->" + nameOf(&newNode));
    }

    std::vector<std::string> log;
};
