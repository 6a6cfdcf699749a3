#pragma once

#include "Utils/Model/Lists/SortPred.h"

class VEvent;

// The order of the active event list: standing events before cleared ones, active before
// inactive, unacknowledged before acknowledged, then the higher detailed-category
// priority, then the later event. Two events never tie.
class EventPriorityCompare {
public:
    // -1 when e1 comes first, else 1. A null event or one without a date and time is
    // reported; it then sorts after the other.
    int compare(const VEvent* e1, const VEvent* e2) const;
    bool operator()(const VEvent* e1, const VEvent* e2) const { return compare(e1, e2) < 0; }
};

// The priority order as a sort predicate over VEvent pointers.
class EventSortPredicate : public SortPred {
public:
    int compare(const void* lhs, const void* rhs) const override;

private:
    EventPriorityCompare m_compare;
};
