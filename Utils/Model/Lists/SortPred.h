#pragma once

#include "Utils/Model/Lists/PredicateChangeListener.h"

#include <vector>

// The order a sorting stage shows its elements in. Registration is const so that a sorter
// can listen to a predicate it only reads; the listeners are not owned and must unregister
// before the predicate dies.
//
// Changes can be batched: while updates are locked a change is only remembered, and
// releasing the lock tells the listeners once.
class SortPred {
public:
    virtual ~SortPred();

    // Negative when lhs sorts before rhs, 0 when they tie, positive otherwise.
    virtual int compare(const void* lhs, const void* rhs) const = 0;
    // True when the predicate imposes no order at all.
    virtual bool isNull() const { return false; }

    // A listener already registered is reported and registered again.
    void addSortPredListener(PredicateChangeListener& listener) const;
    // An unregistered listener is reported.
    void removeSortPredListener(PredicateChangeListener& listener) const;

    // Returns the previous lock state. Releasing the lock with a change pending tells the
    // listeners now.
    bool lockUpdates(bool lock);

protected:
    SortPred() = default;
    // A copy is a new predicate: nobody listens to it yet, and nothing is pending.
    SortPred(const SortPred& /*other*/) {}
    SortPred& operator=(const SortPred& /*other*/) { return *this; }

    // Derived predicates call this after their order changed. The live list is walked by
    // position, so a listener may unregister itself from within.
    void notifyPredChanged() const;

private:
    mutable std::vector<PredicateChangeListener*> m_listeners;
    bool m_isLocked = false;
    mutable bool m_isChangePending = false;
};
