#pragma once

#include <loki/SmallObj.h>

#include <mutex>

// The one process-wide lock of the pooled small-object allocator. Recursive, because
// the allocator creates its own single instance while an allocation holds the lock.
std::recursive_mutex& pooledObjectLock();

// Loki threading policy that serialises every allocation and release of pooled objects
// (log events, timers, value parameters) under pooledObjectLock.
template <class Host, class MutexPolicy>
class PooledObjectThreading {
public:
    struct Lock {
        Lock() { pooledObjectLock().lock(); }
        explicit Lock(const PooledObjectThreading&) : Lock() {}
        explicit Lock(const PooledObjectThreading*) : Lock() {}
        ~Lock() { pooledObjectLock().unlock(); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
    };
    using VolatileType = Host;  // every access happens under Lock
    using IntType = int;
};

// Base of small objects drawn from the pool: chunks of 4096 bytes, objects of up to 256
// bytes. Blocks are aligned to 8 bytes (not 4) because the objects hold 64-bit
// pointers. The allocator is never destroyed, so objects released during the
// process's exit still find it.
using PooledObject = Loki::SmallObject<PooledObjectThreading, 4096, 256, 8, Loki::NoDestroy>;
