#include "Utils/Model/VParam/Objects/IdAndIndex.h"

#include <algorithm>
#include <tuple>

void sortAndRemoveRepeats(std::vector<IdAndIndex>& references) {
    std::sort(references.begin(), references.end(), [](const IdAndIndex& left, const IdAndIndex& right) {
        return std::make_tuple(left.orderKey(), left.id, left.index) <
               std::make_tuple(right.orderKey(), right.id, right.index);
    });
    references.erase(std::unique(references.begin(), references.end()), references.end());
}
