#pragma once

#include "Utils/Model/Lists/ListModel.h"

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace lists_test {

inline char charOf(const void* pElement) { return *static_cast<const char*>(pElement); }

// A source of single characters with stable addresses, reporting as a concrete model would.
class CharSource : public ListModel {
public:
    explicit CharSource(const std::string& text) {
        for (const char c : text) {
            items.push_back(make(c));
        }
    }
    void* getElementAt(int index) const override { return items.at(static_cast<std::size_t>(index)); }
    int getSize() const override { return static_cast<int>(items.size()); }
    int indexOf(const void* pElement) const override {
        ++searches;
        return ListModel::indexOf(pElement);
    }

    char* make(char c) { return &m_pool.emplace_back(c); }
    // Positions after the insertion, reported in the order given.
    void insert(const std::vector<std::pair<int, char>>& inserts) {
        std::vector<std::pair<int, char>> ascending = inserts;
        std::sort(ascending.begin(), ascending.end());
        for (const auto& [position, c] : ascending) {
            items.insert(items.begin() + position, make(c));
        }
        std::vector<int> indices;
        for (const auto& insert : inserts) {
            indices.push_back(insert.first);
        }
        notifyItemsInserted(indices);
    }
    void remove(const std::vector<int>& ascending) {
        std::vector<void*> removed;
        for (const int position : ascending) {
            removed.push_back(items[static_cast<std::size_t>(position)]);
        }
        for (auto it = ascending.rbegin(); it != ascending.rend(); ++it) {
            items.erase(items.begin() + *it);
        }
        notifyItemsRemoved(ascending, removed);
    }
    // Sets new values in place and reports them changed, with their positions or without.
    void change(const std::vector<std::pair<int, char>>& changes, bool withPositions = false) {
        std::vector<void*> changed;
        std::vector<int> positions;
        for (const auto& [position, c] : changes) {
            *static_cast<char*>(items[static_cast<std::size_t>(position)]) = c;
            changed.push_back(items[static_cast<std::size_t>(position)]);
            positions.push_back(position);
        }
        if (withPositions) {
            notifyItemsChanged(changed, positions);
        } else {
            notifyItemsChanged(changed);
        }
    }
    // Moves one element inside a transaction: a removal, an insertion, then the moved report.
    void move(int from, int to) {
        beginTransaction();
        void* const pItem = items[static_cast<std::size_t>(from)];
        items.erase(items.begin() + from);
        notifyItemRemoved(from, pItem);
        items.insert(items.begin() + to, pItem);
        notifyItemInserted(to);
        endTransaction();
    }
    // The same reported as a move alone, as a source may do outside a transaction.
    void moveAlone(int from, int to) {
        void* const pItem = items[static_cast<std::size_t>(from)];
        items.erase(items.begin() + from);
        items.insert(items.begin() + to, pItem);
        notifyItemsMoved({from}, {to});
    }
    void reset(const std::string& text) {
        items.clear();
        for (const char c : text) {
            items.push_back(make(c));
        }
        notifyModelChanged();
    }
    // A reset that keeps most elements: the test has rearranged items and values first.
    using ListModel::notifyModelChanged;
    std::string text() const {
        std::string result;
        for (const void* pItem : items) {
            result += charOf(pItem);
        }
        return result;
    }

    std::vector<void*> items;
    mutable int searches = 0;

private:
    std::deque<char> m_pool;
};

// The characters a list model shows, in its order.
inline std::string contents(const ListModel& model) {
    std::string text;
    for (int i = 0; i < model.getSize(); ++i) {
        text += charOf(model.getElementAt(i));
    }
    return text;
}

}  // namespace lists_test
