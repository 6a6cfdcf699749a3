#pragma once

class SortPred;

// Told by a sort predicate that its order changed.
class PredicateChangeListener {
public:
    virtual ~PredicateChangeListener() = default;

    virtual void predicateChanged(const SortPred& pred) = 0;

protected:
    PredicateChangeListener() = default;
    PredicateChangeListener(const PredicateChangeListener&) = default;
    PredicateChangeListener& operator=(const PredicateChangeListener&) = default;
};
