#pragma once

#include "Utils/Model/Lists/SortPred.h"
#include "Utils/Model/Lists/VComparator.h"

#include <vector>

// A multi-column sort order: the key set last is the primary key and older keys break
// its ties, up to a fixed number of keys, each ascending or descending. Grids set a key
// when the user clicks a column heading. The comparators are not owned.
class KeyPred : public SortPred {
public:
    // How setKey treats the key's direction.
    enum Direction : int { Ascending = 0, Descending = 1, Reverse = 2 };

    // A count of 0 is reported and kept; such a predicate drops every key it is given.
    explicit KeyPred(unsigned numberKeys);

    int compare(const void* lhs, const void* rhs) const override;
    // No key, no order.
    bool isNull() const override { return m_keys.empty(); }

    // Makes key the primary key. Reverse flips a key that already is primary; a key that
    // was not primary becomes ascending unless Descending is asked for. Older keys move
    // back, and the oldest falls off when the count is reached.
    void setKey(const VComparator& key, int direction);
    void setKey(const VComparator& key, bool ascending);
    void clearKeys();
    // Drops the keys beyond the new count; a count below 1 is reported and stored.
    void setKeyCount(int count);
    int getKeyCount() const { return static_cast<int>(m_keyCount); }

    const std::vector<const VComparator*>& getKeys() const { return m_keys; }
    const std::vector<bool>& getIsAscending() const { return m_isAscending; }

private:
    unsigned m_keyCount;
    std::vector<bool> m_isAscending;
    std::vector<const VComparator*> m_keys;
};
