#pragma once

class FilterPred;

// Told by a filter predicate that its criteria changed, so that whatever it filters must
// be evaluated again.
class FilterChangeListener {
public:
    virtual ~FilterChangeListener() = default;
    virtual void filterChanged(FilterPred& pred) = 0;

protected:
    FilterChangeListener() = default;
    FilterChangeListener(const FilterChangeListener&) = default;
    FilterChangeListener& operator=(const FilterChangeListener&) = default;
};
