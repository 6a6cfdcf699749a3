#pragma once

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Lists/ListModel.h"

#include <cstddef>
#include <vector>

// A list model over a vector of values owned by someone else, who must outlive it and
// notify through it when the vector changes. Element i is the address of the i-th value.
template <class T>
class VectorBasedList : public ListModel {
public:
    explicit VectorBasedList(std::vector<T>& values) : m_values(values) {}

    void* getElementAt(int index) const override {
        if (index < 0 || static_cast<std::size_t>(index) >= m_values.size()) {
            VAssertDoAssertion(u"VectorBasedList::getElementAt", __LINE__, "index >= 0 && index < getSize()");
            return nullptr;
        }
        return &m_values[static_cast<std::size_t>(index)];
    }
    int getSize() const override { return static_cast<int>(m_values.size()); }

    // The owner reports its own changes through the list.
    using ListModel::notifyItemInserted;
    using ListModel::notifyItemsInserted;
    using ListModel::notifyItemRemoved;
    using ListModel::notifyItemsRemoved;
    using ListModel::notifyItemsMoved;
    using ListModel::notifyModelChanged;

private:
    std::vector<T>& m_values;
};

// A list model owning a vector of pointers; the objects pointed to are not owned.
// Element i is the i-th pointer.
template <class T>
class VectorBasedPtrList : public ListModel {
public:
    VectorBasedPtrList() = default;
    explicit VectorBasedPtrList(const std::vector<T*>& pointers) : m_pointers(pointers) {}

    void* getElementAt(int index) const override {
        if (index < 0 || static_cast<std::size_t>(index) >= m_pointers.size()) {
            VAssertDoAssertion(u"VectorBasedPtrList::getElementAt", __LINE__, "index >= 0 && index < getSize()");
            return nullptr;
        }
        return m_pointers[static_cast<std::size_t>(index)];
    }
    int getSize() const override { return static_cast<int>(m_pointers.size()); }

    // Inserts at a position from 0 to getSize() and notifies that position; a position
    // outside is reported and nothing is inserted.
    void insert(int position, T* pElement) {
        if (position < 0 || static_cast<std::size_t>(position) > m_pointers.size()) {
            VAssertDoAssertion(u"VectorBasedPtrList::insert", __LINE__, "position >= 0 && position <= getSize()");
            return;
        }
        m_pointers.insert(m_pointers.begin() + position, pElement);
        notifyItemInserted(position);
    }
    void append(T* pElement) { insert(getSize(), pElement); }

    const std::vector<T*>& getPointers() const { return m_pointers; }

private:
    std::vector<T*> m_pointers;
};
