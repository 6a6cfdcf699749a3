#pragma once

class SingletonManager;

// The common base of every single instance: it registers the object with the singleton
// manager while it is built and unregisters it while it dies, so that the manager can
// destroy all single instances in the reverse order of their creation.
class BaseSingleton {
public:
    BaseSingleton(const BaseSingleton&) = delete;
    BaseSingleton& operator=(const BaseSingleton&) = delete;

protected:
    BaseSingleton();
    virtual ~BaseSingleton();

private:
    // The manager deletes the registered objects through this base at clean-up.
    friend class SingletonManager;
};
