#pragma once

#include "Utils/Model/Base/VAssert.h"

#include <algorithm>
#include <vector>

// Listeners (not owned) in registration order, as the user manager, the session manager
// and each session keep them. Registering twice or removing an unregistered listener is
// reported and changes nothing. A notification walks a copy taken when it starts: a
// listener removed meanwhile is skipped and one added meanwhile is not called. The
// function texts of the reports are the owner's.
template <class Listener>
class ListenerList {
public:
    void add(Listener& listener, const char16_t* function, int line) {
        if (contains(&listener)) {
            VAssertDoAssertion(function, line, "it == m_listeners.end()");
            return;
        }
        m_listeners.push_back(&listener);
    }

    void remove(Listener& listener, const char16_t* function, int line) {
        const auto it = std::find(m_listeners.begin(), m_listeners.end(), &listener);
        if (it == m_listeners.end()) {
            VAssertDoAssertion(function, line, "it != m_listeners.end()");
            return;
        }
        m_listeners.erase(it);
    }

    template <class Notify>
    void notify(const Notify& tell, const char16_t* function, int line) const {
        const std::vector<Listener*> snapshot = m_listeners;
        for (Listener* pListener : snapshot) {
            if (pListener == nullptr) {
                VAssertDoAssertion(function, line, "pListener != NULL");
                continue;
            }
            if (contains(pListener)) {
                tell(*pListener);
            }
        }
    }

    bool empty() const { return m_listeners.empty(); }

private:
    bool contains(const Listener* pListener) const {
        return std::find(m_listeners.begin(), m_listeners.end(), pListener) != m_listeners.end();
    }

    std::vector<Listener*> m_listeners;
};
