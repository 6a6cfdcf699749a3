#pragma once

#include <vector>

class ListModel;

// Told by a list model what changed in it. Each operation receives the notifying model
// first. A listener and a model never own each other: a listener unregisters before
// either is destroyed.
class ListModelListener {
public:
    ListModelListener() = default;
    // A copy is a new listener: it is registered nowhere, whatever the original is.
    ListModelListener(const ListModelListener&) {}
    ListModelListener& operator=(const ListModelListener&) { return *this; }
    virtual ~ListModelListener() = default;

    // The listed elements changed in place.
    virtual void itemsChanged(const ListModel& model, const std::vector<void*>& items) = 0;
    // Elements now stand at these positions.
    virtual void itemsInserted(const ListModel& model, const std::vector<int>& indices) = 0;
    // items[i] stood at indices[i] before the removal; the indices ascend.
    virtual void itemsRemoved(const ListModel& model, const std::vector<int>& indices,
                              const std::vector<void*>& items) = 0;
    // The element at oldIndices[i] now stands at newIndices[i].
    virtual void itemsMoved(const ListModel& /*model*/, const std::vector<int>& /*oldIndices*/,
                            const std::vector<int>& /*newIndices*/) {}
    // The whole contents are to be read again.
    virtual void modelChanged(const ListModel& /*model*/) {}
};
