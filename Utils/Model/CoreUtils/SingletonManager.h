#pragma once

#include <vector>

class BaseSingleton;

// Keeps every live single instance in the order of registration and destroys them all,
// last registered first, when the program calls cleanup at the end of its run.
//
// The list is guarded by the process-wide singleton lock (see VSingleton.h), so late
// single instances requested from worker threads register safely; destruction itself
// runs without that lock held, so that a destructor may wait for a thread that still
// requests existing instances.
class SingletonManager {
public:
    SingletonManager(const SingletonManager&) = delete;
    SingletonManager& operator=(const SingletonManager&) = delete;

    // The manager, created on first use.
    static SingletonManager& theManager();
    // Destroys the manager, and with it every registered single instance in the reverse
    // order of creation. A later request creates a new manager.
    static void cleanup();

    // The number of registered objects (for diagnostics and tests).
    std::size_t getSingletonCount() const;

private:
    friend class BaseSingleton;

    SingletonManager() = default;
    ~SingletonManager();

    void addSingleton(BaseSingleton& s);
    void removeSingleton(BaseSingleton& s);

    std::vector<BaseSingleton*> m_singletons;  // not owned until cleanup
    static SingletonManager* ms_singletonManager;
};
