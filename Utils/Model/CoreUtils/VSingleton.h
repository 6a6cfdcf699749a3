#pragma once

#include "Utils/Model/CoreUtils/BaseSingleton.h"

#include <atomic>
#include <mutex>

// The lock that guards the manager's list and the instance pointers while they change.
// It is recursive because a destructor may request further single instances.
std::recursive_mutex& singletonLock();

// A single instance of T, created on first use by getReference and destroyed by the
// singleton manager at clean-up (or earlier by destroy/replace). T derives from
// VSingleton<T> and makes its constructor and destructor reachable for this template
// only, for example:
//
//     class LogBook : public VSingleton<LogBook> {
//         friend class VSingleton<LogBook>;
//         LogBook();
//         ~LogBook() override;
//     };
template <class T>
class VSingleton : public BaseSingleton {
public:
    // The instance, created with T's default constructor when there is none. The first
    // creation of each type is serialised by a lock of that type alone, so a constructor
    // may wait for a thread that requests single instances of other types; later calls
    // cost one atomic load.
    static T& getReference() {
        T* existing = ms_reference.load(std::memory_order_acquire);
        if (existing != nullptr) {
            return *existing;
        }
        std::lock_guard<std::recursive_mutex> creation(creationLock());
        existing = ms_reference.load(std::memory_order_acquire);
        if (existing == nullptr) {
            existing = new T();
            std::lock_guard<std::recursive_mutex> guard(singletonLock());
            install(existing);
        }
        return *existing;
    }

    // Whether the instance exists now (without creating it).
    static bool hasInstance() { return ms_reference.load(std::memory_order_acquire) != nullptr; }

protected:
    VSingleton() = default;

    // Clears the type's instance pointer when this object is the instance.
    ~VSingleton() override {
        std::lock_guard<std::recursive_mutex> guard(singletonLock());
        if (ms_self == this) {
            ms_self = nullptr;
            ms_reference.store(nullptr, std::memory_order_release);
        }
    }

    // Deletes the instance when there is one; its destructor clears the pointer.
    static void destroy() {
        T* existing = nullptr;
        {
            std::lock_guard<std::recursive_mutex> guard(singletonLock());
            existing = ms_reference.load(std::memory_order_acquire);
        }
        delete existing;  // the instance is owned by this template until clean-up
    }

    // Destroys the instance, then installs the given object (which may be null) in its
    // place; lets a derived class put in an instance of a subclass.
    static void replace(T* replacement) {
        destroy();
        std::lock_guard<std::recursive_mutex> creation(creationLock());
        std::lock_guard<std::recursive_mutex> guard(singletonLock());
        install(replacement);
    }

private:
    // Made on first use (never destroyed), so it works even for instances requested while
    // statics are being initialised or torn down.
    static std::recursive_mutex& creationLock() {
        static auto* lock = new std::recursive_mutex;
        return *lock;
    }

    static void install(T* instance) {
        // The address of the VSingleton part is kept as well: the destructor above runs
        // after T's part is gone and must not convert a T pointer any more.
        ms_self = instance;
        ms_reference.store(instance, std::memory_order_release);
    }

    static inline std::atomic<T*> ms_reference{nullptr};
    static inline const VSingleton* ms_self = nullptr;

};
