#include "Utils/Model/Lists/SortPred.h"

#include "Utils/Model/Base/VAssert.h"

#include <algorithm>
#include <cstddef>

SortPred::~SortPred() {
    if (!m_listeners.empty()) {
        VAssertDoAssertion(u"SortPred::~SortPred", __LINE__, "m_listeners.empty()");
    }
}

void SortPred::addSortPredListener(PredicateChangeListener& listener) const {
    if (std::find(m_listeners.begin(), m_listeners.end(), &listener) != m_listeners.end()) {
        VAssertDoAssertion(u"SortPred::addSortPredListener", __LINE__,
                           "std::find( m_listeners.begin(), m_listeners.end(), &spl ) == m_listeners.end()");
    }
    m_listeners.push_back(&listener);
}

void SortPred::removeSortPredListener(PredicateChangeListener& listener) const {
    const auto it = std::find(m_listeners.begin(), m_listeners.end(), &listener);
    if (it == m_listeners.end()) {
        VAssertDoAssertion(u"SortPred::removeSortPredListener", __LINE__, "it != m_listeners.end()");
        return;
    }
    m_listeners.erase(it);
}

bool SortPred::lockUpdates(bool lock) {
    const bool wasLocked = m_isLocked;
    if (lock == wasLocked) {
        return wasLocked;
    }
    m_isLocked = lock;
    if (!lock && m_isChangePending) {
        notifyPredChanged();
    }
    return wasLocked;
}

void SortPred::notifyPredChanged() const {
    if (m_isLocked) {
        m_isChangePending = true;
        return;
    }
    m_isChangePending = false;
    for (std::size_t position = 0; position < m_listeners.size(); ++position) {
        m_listeners[position]->predicateChanged(*this);
    }
}
