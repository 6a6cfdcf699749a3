#include "Utils/Model/Base/PooledObject.h"

std::recursive_mutex& pooledObjectLock() {
    // Never destroyed: pooled objects may be released while statics are torn down.
    static auto* lock = new std::recursive_mutex;
    return *lock;
}
