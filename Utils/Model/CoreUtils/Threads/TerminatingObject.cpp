#include "Utils/Model/CoreUtils/Threads/TerminatingObject.h"

#include "Utils/Model/Base/VAssert.h"

#include <algorithm>

TerminatingObject::~TerminatingObject() { notifyTermination(); }

void TerminatingObject::addTerminationListener(TerminationListener& listener) {
    if (!m_listeners) {
        m_listeners = std::make_unique<std::vector<TerminationListener*>>();
    }
    if (isListening(&listener)) {
        VAssertDoAssertion(u"TerminatingObject::addTerminationListener", __LINE__, "false");
        return;
    }
    m_listeners->push_back(&listener);
}

void TerminatingObject::removeTerminationListener(TerminationListener& listener) {
    if (m_listeners) {
        const auto found = std::find(m_listeners->begin(), m_listeners->end(), &listener);
        if (found != m_listeners->end()) {
            m_listeners->erase(found);
        }
    }
}

bool TerminatingObject::isListening(const TerminationListener* listener) const {
    return m_listeners && std::find(m_listeners->begin(), m_listeners->end(), listener) != m_listeners->end();
}

void TerminatingObject::notifyTermination() {
    if (!m_listeners) {
        return;
    }
    const std::vector<TerminationListener*> snapshot = *m_listeners;
    for (TerminationListener* listener : snapshot) {
        // A listener removed by an earlier one is skipped at the moment it would be told.
        if (isListening(listener)) {
            listener->objectTerminating(*this);
        }
    }
    m_listeners.reset();
}
