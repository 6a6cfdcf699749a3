#pragma once

#include "Utils/Model/Base/VParamKey.h"

// Settings inherit what their nearest ancestor declares (a scope, a file name): the entry
// of the key itself, else of the key without its last level, and so on up to the top.
// The map's end when not even the top-level key has an entry.
template <class KeyedMap>
typename KeyedMap::const_iterator findNearestAncestorEntry(const KeyedMap& entries, VParamKey key) {
    while (true) {
        const auto it = entries.find(key);
        if (it != entries.end() || !key.isMultiLevel()) {
            return it;
        }
        key.popBottom();
    }
}
