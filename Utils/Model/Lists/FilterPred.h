#pragma once

#include "Utils/Model/Lists/FilterChangeListener.h"

#include <vector>

// Decides which elements a filter model shows. Registration is const so that a filter can
// listen to a predicate it only reads; the listeners are not owned and must unregister
// before the predicate dies. A copy takes the listener list along.
class FilterPred {
public:
    virtual ~FilterPred();

    virtual bool accept(const void* pElement) const = 0;

    // A listener already registered is reported and registered again.
    void addFilterChangeListener(FilterChangeListener& listener) const;
    // An unregistered listener is reported.
    void removeFilterChangeListener(FilterChangeListener& listener) const;

protected:
    FilterPred() = default;
    FilterPred(const FilterPred&) = default;
    FilterPred& operator=(const FilterPred&) = default;

    // Derived predicates call this after their criteria changed. The live list is walked
    // by position, so a listener may unregister itself from within.
    void notifyFilterChange();

private:
    mutable std::vector<FilterChangeListener*> m_listeners;
};
