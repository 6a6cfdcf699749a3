#include "Utils/Model/CoreUtils/Files/ListModel.h"

int ListModel::indexOf(const void* pElement) const {
    const int size = getSize();
    for (int index = 0; index < size; ++index) {
        if (getElementAt(index) == pElement) {
            return index;
        }
    }
    return -1;
}

std::vector<void*> ListModel::getEntireList() const {
    std::vector<void*> elements;
    const int size = getSize();
    elements.reserve(size > 0 ? static_cast<std::size_t>(size) : 0U);
    for (int index = 0; index < size; ++index) {
        elements.push_back(getElementAt(index));
    }
    return elements;
}
