#pragma once

#include "Platform/Dispatch/Waitable.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace orv::dispatch {

// The thread that runs the user interface, seen from the rest of the program: work is
// posted to it from any thread and runs there in the order posted. One implementation is
// a plain queue (services, the admin helper, tests); the program's is built on Qt's event
// loop. Exactly one dispatcher is installed for the process, by the UI thread at start-up,
// so nothing depends on which thread happens to use a service first.
class Dispatcher {
public:
    using Task = std::function<void()>;

    Dispatcher() = default;
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;
    virtual ~Dispatcher() = default;

    // Queues the task to run on the dispatch thread after everything posted before it.
    // Callable from any thread; false when the dispatcher no longer takes work (the task is
    // then dropped without running).
    virtual bool post(Task task) = 0;

    // Whether the calling thread is the dispatch thread.
    virtual bool isDispatchThread() const = 0;

    // On the dispatch thread: runs the tasks that are waiting now (not those they post in
    // turn) and answers how many ran. Elsewhere it runs nothing and answers 0.
    virtual std::size_t processPending() = 0;

    // Waits for the first of the objects to be signalled while the dispatch thread goes on
    // running posted tasks: the index of that object, WaitTimeout after timeoutMs
    // milliseconds (at once for 0) or once the program is quitting, WaitFailed when the
    // system refuses the wait. On another thread it waits without running tasks.
    virtual int waitForAnyWithPumping(std::span<Waitable* const> waitables, std::uint32_t timeoutMs) = 0;

    // Asks the dispatch thread's loop to end with the exit code. Waits that pump end early
    // from then on; the request stays until the loop has ended.
    virtual void requestQuit(int exitCode) = 0;
    virtual bool isQuitRequested() const = 0;

    // The process's dispatcher: installed once at start-up (null uninstalls it, for the end
    // of the run and for tests), null while none is installed.
    static void install(std::shared_ptr<Dispatcher> dispatcher);
    static std::shared_ptr<Dispatcher> current();
};

}  // namespace orv::dispatch
