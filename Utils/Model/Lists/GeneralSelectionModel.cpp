#include "Utils/Model/Lists/GeneralSelectionModel.h"

#include "Utils/Model/Base/VAssert.h"

#include <algorithm>
#include <utility>

bool GeneralSelectionModel::setSelection(const void* pElement, bool notify) {
    if (pElement == nullptr) {
        return clearSelection(notify);
    }
    if (m_selection.size() == 1 && m_selection.front() == pElement) {
        return false;
    }
    m_selection.assign(1, pElement);
    if (notify) {
        updateListeners();
    }
    return true;
}

bool GeneralSelectionModel::clearSelection(bool notify) {
    if (m_selection.empty()) {
        return false;
    }
    m_selection.clear();
    if (notify) {
        updateListeners();
    }
    return true;
}

const void* GeneralSelectionModel::getSelection() const {
    return m_selection.empty() ? nullptr : m_selection.front();
}

bool GeneralSelectionModel::isElementSelected(const void* pElement) const {
    return std::find(m_selection.begin(), m_selection.end(), pElement) != m_selection.end();
}

void GeneralSelectionModel::setSelection(const Selection& selection) {
    // Taking the whole sequence with multiple selection off would leave a single selection
    // holding several entries, which setAllowMultipleSelection(false) exists to prevent.
    const bool trim = !m_allowMultipleSelection && selection.size() > 1;
    const Selection wanted = trim ? Selection(1, selection.front()) : selection;
    if (*this == wanted) {
        return;
    }
    m_selection = wanted;
    updateListeners();
}

void GeneralSelectionModel::setSelection(const void* const* elements, int count) {
    const Selection selection =
        toSelection(elements, count, u"GeneralSelectionModel::setSelection", "selectedItems.size() == count");
    if (m_allowMultipleSelection) {
        setSelection(selection);
    } else {
        setSelection(selection.empty() ? nullptr : selection.front(), true);
    }
}

void GeneralSelectionModel::addToSelection(Selection elements) {
    if (elements.empty()) {
        return;
    }
    if (m_allowMultipleSelection) {
        m_selection.insert(m_selection.end(), elements.begin(), elements.end());
    } else if (m_selection.empty()) {
        m_selection.push_back(elements.front());
    } else {
        return;
    }
    updateListeners();
}

void GeneralSelectionModel::addToSelection(const void* const* elements, int count) {
    addToSelection(toSelection(elements, count, u"GeneralSelectionModel::addToSelection", "addedItems.size() == size"));
}

void GeneralSelectionModel::removeFromSelection(const Selection& elements) {
    bool removed = false;
    for (const void* pElement : elements) {
        const auto it = std::find(m_selection.begin(), m_selection.end(), pElement);
        if (it != m_selection.end()) {
            m_selection.erase(it);
            removed = true;
        }
    }
    if (removed) {
        updateListeners();
    }
}

void GeneralSelectionModel::removeFromSelection(const void* const* elements, int count) {
    removeFromSelection(
        toSelection(elements, count, u"GeneralSelectionModel::removeFromSelection", "removedList.size() == size"));
}

void GeneralSelectionModel::setAllowMultipleSelection(bool allow) {
    if (allow == m_allowMultipleSelection) {
        return;
    }
    m_allowMultipleSelection = allow;
    if (!allow && m_selection.size() > 1) {
        // Shrinks only (resize would also carry a growth path, which -O3 warns about).
        m_selection.erase(m_selection.begin() + 1, m_selection.end());
        updateListeners();
    }
}

GeneralSelectionModel::Selection GeneralSelectionModel::toSelection(const void* const* elements, int count,
                                                                    const char16_t* function,
                                                                    const char* expression) {
    if (count < 0 || (elements == nullptr && count > 0)) {
        VAssertDoAssertion(function, __LINE__, expression);
        return {};
    }
    return count == 0 ? Selection() : Selection(elements, elements + count);
}
