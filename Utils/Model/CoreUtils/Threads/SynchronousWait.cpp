#include "Utils/Model/CoreUtils/Threads/SynchronousWait.h"

#include "Platform/Dispatch/Dispatcher.h"

int SynchronousWait::wait(orv::dispatch::Waitable& handle, std::uint32_t timeoutMs) {
    orv::dispatch::Waitable* handles[] = {&handle};
    return wait(handles, timeoutMs);
}

int SynchronousWait::wait(std::span<orv::dispatch::Waitable* const> handles, std::uint32_t timeoutMs) {
    if (timeoutMs == 0) {
        return orv::dispatch::WaitTimeout;
    }
    const auto dispatcher = orv::dispatch::Dispatcher::current();
    if (dispatcher && dispatcher->isDispatchThread()) {
        return dispatcher->waitForAnyWithPumping(handles, timeoutMs);
    }
    return orv::dispatch::waitForAny(handles, timeoutMs);
}
