#include "Utils/Model/CoreUtils/SingletonManager.h"

#include "Utils/Model/CoreUtils/BaseSingleton.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/VSingleton.h"

#include <algorithm>

SingletonManager* SingletonManager::ms_singletonManager = nullptr;

std::recursive_mutex& singletonLock() {
    // Never destroyed: single instances may still be created or destroyed while static
    // objects are torn down at process exit.
    static auto* lock = new std::recursive_mutex;
    return *lock;
}

BaseSingleton::BaseSingleton() {
    SingletonManager::theManager().addSingleton(*this);
}

BaseSingleton::~BaseSingleton() {
    SingletonManager::theManager().removeSingleton(*this);
}

SingletonManager& SingletonManager::theManager() {
    std::lock_guard<std::recursive_mutex> guard(singletonLock());
    if (ms_singletonManager == nullptr) {
        ms_singletonManager = new SingletonManager();
    }
    return *ms_singletonManager;
}

void SingletonManager::cleanup() {
    SingletonManager* manager = nullptr;
    {
        std::lock_guard<std::recursive_mutex> guard(singletonLock());
        manager = ms_singletonManager;
    }
    // The manager stays reachable while its destructor deletes the instances, since each
    // of them unregisters through theManager().
    delete manager;
    std::lock_guard<std::recursive_mutex> guard(singletonLock());
    if (ms_singletonManager == manager) {
        ms_singletonManager = nullptr;
    }
}

std::size_t SingletonManager::getSingletonCount() const {
    std::lock_guard<std::recursive_mutex> guard(singletonLock());
    return m_singletons.size();
}

SingletonManager::~SingletonManager() {
    std::vector<BaseSingleton*> registered;
    {
        std::lock_guard<std::recursive_mutex> guard(singletonLock());
        registered = m_singletons;  // each deletion removes its entry from the live list
    }
    for (auto it = registered.rbegin(); it != registered.rend(); ++it) {
        delete *it;
    }
    std::lock_guard<std::recursive_mutex> guard(singletonLock());
    if (!m_singletons.empty()) {
        // A destructor requested an instance that had already gone, which created and
        // registered it anew; it is left alone rather than chased in a loop.
        VAssertDoAssertion(u"SingletonManager::~SingletonManager", __LINE__, "m_singletons.empty()");
    }
}

void SingletonManager::addSingleton(BaseSingleton& s) {
    std::lock_guard<std::recursive_mutex> guard(singletonLock());
    if (std::find(m_singletons.begin(), m_singletons.end(), &s) != m_singletons.end()) {
        VAssertDoAssertion(u"SingletonManager::addSingleton", __LINE__,
                           "find( m_singletons.begin(), m_singletons.end(), &s) == m_singletons.end()");
    }
    m_singletons.push_back(&s);
}

void SingletonManager::removeSingleton(BaseSingleton& s) {
    std::lock_guard<std::recursive_mutex> guard(singletonLock());
    auto it = std::find(m_singletons.begin(), m_singletons.end(), &s);
    if (it == m_singletons.end()) {
        VAssertDoAssertion(u"SingletonManager::removeSingleton", __LINE__, "it != m_singletons.end()");
        return;
    }
    m_singletons.erase(it);
}
