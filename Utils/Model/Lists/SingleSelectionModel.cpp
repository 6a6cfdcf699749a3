#include "Utils/Model/Lists/SingleSelectionModel.h"

bool SingleSelectionModel::setSelection(const void* pElement, bool notify) {
    if (pElement == m_pSelected) {
        return false;
    }
    m_pSelected = pElement;
    if (notify) {
        updateListeners();
    }
    return true;
}

bool SingleSelectionModel::clearSelection(bool notify) {
    return setSelection(nullptr, notify);
}
