#include "Platform/Dispatch/Dispatcher.h"

#include <mutex>
#include <utility>

namespace orv::dispatch {

namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<Dispatcher> dispatcher;
};

Installed& installed() {
    static Installed instance;
    return instance;
}

}  // namespace

void Dispatcher::install(std::shared_ptr<Dispatcher> dispatcher) {
    std::shared_ptr<Dispatcher> previous;
    {
        std::lock_guard<std::mutex> guard(installed().mutex);
        previous = std::exchange(installed().dispatcher, std::move(dispatcher));
    }
    // The previous dispatcher may run destructors of queued work: outside the lock.
    previous.reset();
}

std::shared_ptr<Dispatcher> Dispatcher::current() {
    std::lock_guard<std::mutex> guard(installed().mutex);
    return installed().dispatcher;
}

}  // namespace orv::dispatch
