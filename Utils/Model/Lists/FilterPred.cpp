#include "Utils/Model/Lists/FilterPred.h"

#include "Utils/Model/Base/VAssert.h"

#include <algorithm>

FilterPred::~FilterPred() {
    if (!m_listeners.empty()) {
        VAssertDoAssertion(u"FilterPred::~FilterPred", __LINE__, "m_listeners.empty()");
    }
}

void FilterPred::addFilterChangeListener(FilterChangeListener& listener) const {
    if (std::find(m_listeners.begin(), m_listeners.end(), &listener) != m_listeners.end()) {
        VAssertDoAssertion(u"FilterPred::addFilterChangeListener", __LINE__,
                           "find( m_listeners.begin(), m_listeners.end(), &fcl ) == m_listeners.end()");
    }
    m_listeners.push_back(&listener);
}

void FilterPred::removeFilterChangeListener(FilterChangeListener& listener) const {
    const auto it = std::find(m_listeners.begin(), m_listeners.end(), &listener);
    if (it == m_listeners.end()) {
        VAssertDoAssertion(u"FilterPred::removeFilterChangeListener", __LINE__, "it != m_listeners.end()");
        return;
    }
    m_listeners.erase(it);
}

void FilterPred::notifyFilterChange() {
    for (std::size_t position = 0; position < m_listeners.size(); ++position) {
        m_listeners[position]->filterChanged(*this);
    }
}
