#pragma once

// Compares two list elements for one sort key; column renderers implement it. Negative
// when lhs sorts first in ascending order, 0 when they tie. The ascending flag lets a
// comparator keep, say, empty values last in both directions: the key predicate negates
// the answer for a descending key itself.
class VComparator {
public:
    virtual ~VComparator() = default;

    virtual int compare(const void* lhs, const void* rhs, bool ascending) const = 0;

protected:
    VComparator() = default;
    VComparator(const VComparator&) = default;
    VComparator& operator=(const VComparator&) = default;
};
