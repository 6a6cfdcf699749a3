#pragma once

#include <vector>

// The observable list of the list and tree models, as far as the directory lists use
// it: an indexed sequence of untyped elements.
class ListModel {
public:
    ListModel() = default;
    ListModel(const ListModel&) = default;
    ListModel(ListModel&&) noexcept = default;
    ListModel& operator=(const ListModel&) = default;
    ListModel& operator=(ListModel&&) noexcept = default;
    virtual ~ListModel() = default;

    virtual void* getElementAt(int index) const = 0;
    virtual int getSize() const = 0;
    // The first index at which getElementAt yields the element, or -1.
    virtual int indexOf(const void* pElement) const;
    // getElementAt of every index below getSize.
    virtual std::vector<void*> getEntireList() const;
};

// Told about changes of a list model; by default it ignores them.
class ListModelListener {
public:
    ListModelListener() = default;
    ListModelListener(const ListModelListener&) = default;
    ListModelListener& operator=(const ListModelListener&) = default;
    virtual ~ListModelListener() = default;

    virtual void itemsMoved(ListModel& /*model*/, const std::vector<int>& /*oldIndices*/,
                            const std::vector<int>& /*newIndices*/) {}
    virtual void modelChanged(ListModel& /*model*/) {}
};
