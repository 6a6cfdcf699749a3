#pragma once

#include <string>
#include <vector>

namespace lists_test {

// "[1,4,7]": index lists as the failure messages show them.
inline std::string join(const std::vector<int>& indices) {
    std::string text = "[";
    for (std::size_t i = 0; i < indices.size(); ++i) {
        text += (i == 0 ? "" : ",") + std::to_string(indices[i]);
    }
    return text + "]";
}

// "ab-c": items that point at one character each, a null item as '-'.
inline std::string join(const std::vector<void*>& items) {
    std::string text;
    for (void* pItem : items) {
        text += pItem == nullptr ? '-' : *static_cast<char*>(pItem);
    }
    return text;
}

}  // namespace lists_test
