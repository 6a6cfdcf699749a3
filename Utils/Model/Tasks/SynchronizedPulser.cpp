#include "Utils/Model/Tasks/SynchronizedPulser.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Lists/ListenerIterator.h"
#include "Utils/Model/Tasks/PulseListener.h"

#include <algorithm>

SynchronizedPulser::~SynchronizedPulser() {
    if (!m_listeners.empty()) {
        VAssertDoAssertion(u"SynchronizedPulser::~SynchronizedPulser", __LINE__, "m_listeners.empty()");
    }
}

void SynchronizedPulser::addPulseListener(PulseListener& listener) {
    if (std::find(m_listeners.begin(), m_listeners.end(), &listener) != m_listeners.end()) {
        VAssertDoAssertion(u"SynchronizedPulser::addPulseListener", __LINE__,
                           "std::find( m_listeners.begin(), m_listeners.end(), &pl ) == m_listeners.end()");
        // A second entry would tell the listener every change twice and outlive one removal.
        return;
    }
    m_listeners.push_back(&listener);
    if (m_listeners.size() == 1) {
        restart();
    }
}

void SynchronizedPulser::removePulseListener(PulseListener& listener) {
    const auto it = std::find(m_listeners.begin(), m_listeners.end(), &listener);
    if (it == m_listeners.end()) {
        VAssertDoAssertion(u"SynchronizedPulser::removePulseListener", __LINE__, "it != m_listeners.end()");
        return;
    }
    m_listeners.erase(it);
    if (m_listeners.empty()) {
        clearTimer();
    }
}

void SynchronizedPulser::update() {
    const bool on = isPulseOn();
    for (ListenerIterator<PulseListener> listeners(m_listeners); listeners.hasMore();) {
        listeners.getNext()->pulseStateChanged(*this, on);
    }
}

bool SynchronizedPulser::isActive() const { return PulsedControl::isActive() && !m_listeners.empty(); }
