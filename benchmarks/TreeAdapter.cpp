// A tree adapter over a tree of 20,100 nodes (a root, 100 branches of 200 leaves, as an
// element tree of networks and devices): the cost of one leaf whose sort key changes, and
// of one leaf added and removed again, each told to the adapter by the source model,
// against building the whole mirror anew.

#include "Utils/Model/Lists/SortedTreeInserter.h"
#include "Utils/Model/Lists/TreeAdapter.h"
#include "Utils/Model/Lists/TreeModel.h"
#include "Utils/Model/Lists/TreeNodeHandler.h"
#include "benchmarks/BenchmarkReport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int Branches = 100;
constexpr int LeavesPerBranch = 200;

class Node : public TreeNode {
public:
    explicit Node(int key) : m_key(key) {}
    Owned cloneNode() const override { return std::make_unique<Node>(m_key); }
    const VDescriptor* getDescriptor() const override { return nullptr; }
    const TreeInserter& getInserter() const override { return ListTreeInserter::shared(); }

    int key() const { return m_key; }
    void setKey(int key) { m_key = key; }

private:
    int m_key;
};

class ByKey final : public TreeNodeSortPred {
public:
    bool operator()(const TreeNode& a, const TreeNode& b) const override {
        return key(a) < key(b);
    }

private:
    static int key(const TreeNode& handler) {
        return static_cast<const Node*>(static_cast<const TreeNodeHandler&>(handler).getNode())->key();
    }
};

class Handler : public TreeNodeHandler {
public:
    using TreeNodeHandler::TreeNodeHandler;
    const VDescriptor* getDescriptor() const override { return nullptr; }
    OwnedHandler createChildHandler(const TreeNode& sourceChild) override {
        auto handler = std::make_unique<Handler>(sourceChild);
        handler->buildSubTree();
        return handler;
    }
    const TreeNodeSortPred& getChildSortPredicate() const override {
        static const ByKey byKey;
        return byKey;
    }
};

class Adapter : public TreeAdapter {
protected:
    TreeNodeHandler::OwnedHandler createTreeNodeHandler(const TreeNode& source) override {
        return std::make_unique<Handler>(source);
    }
};

struct Mirror {
    Mirror() : root(0) {
        for (int b = 0; b < Branches; ++b) {
            auto branch = std::make_unique<Node>(b);
            for (int l = 0; l < LeavesPerBranch; ++l) {
                branch->addChild(std::make_unique<Node>(randomKey()));
            }
            root.addChild(std::move(branch));
        }
        model.setRoot(root);
        adapter.setModel(model);
    }
    ~Mirror() { adapter.clearModel(); }
    Mirror(const Mirror&) = delete;
    Mirror& operator=(const Mirror&) = delete;

    int randomKey() { return static_cast<int>(random() % 1'000'000); }
    TreeNode& randomBranch() { return *root.getChildAt(static_cast<int>(random() % Branches)); }

    std::mt19937 random{11};
    Node root;
    TreeModel model;
    Adapter adapter;
};

void Build(benchmark::State& state) {
    Mirror mirror;
    for (auto _ : state) {
        mirror.adapter.setModel(mirror.model);
        benchmark::DoNotOptimize(mirror.adapter.getRoot());
    }
}
BENCHMARK(Build);

void ChangeOneKey(benchmark::State& state) {
    Mirror mirror;
    for (auto _ : state) {
        TreeNode& branch = mirror.randomBranch();
        auto& leaf = static_cast<Node&>(*branch.getChildAt(static_cast<int>(mirror.random() % LeavesPerBranch)));
        leaf.setKey(mirror.randomKey());
        leaf.notifyNodeChanged(nullptr, 0);
    }
}
BENCHMARK(ChangeOneKey);

void AddAndRemoveOneLeaf(benchmark::State& state) {
    Mirror mirror;
    for (auto _ : state) {
        TreeNode& branch = mirror.randomBranch();
        branch.addChild(std::make_unique<Node>(mirror.randomKey()));
        benchmark::DoNotOptimize(branch.removeChildAt(branch.getChildCount() - 1));
    }
}
BENCHMARK(AddAndRemoveOneLeaf);

void printRatios(const orv::bench::RecordingReporter& reporter) {
    const double build = reporter.seconds("Build");
    std::printf("\nTree adapter over %d nodes; anchor: building the mirror %.1f us\n",
                1 + Branches * (1 + LeavesPerBranch), build * 1e6);
    std::printf("  one key change:              build / cost %8.1f\n",
                orv::bench::ratio(build, reporter.seconds("ChangeOneKey")));
    std::printf("  one leaf added and removed:  build / cost %8.1f\n",
                orv::bench::ratio(build, reporter.seconds("AddAndRemoveOneLeaf")));
}

} // namespace

int main(int argc, char** argv) { return orv::bench::runAndReport(argc, argv, printRatios); }
