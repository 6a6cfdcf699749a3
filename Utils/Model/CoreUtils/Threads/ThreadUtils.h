#pragma once

#include <cstdint>
#include <memory>

// Hands units of work to the UI thread (the thread of the installed dispatcher).
class ThreadUtils {
public:
    // A unit of work for the UI thread. Once handed over it belongs to the UI side, which
    // destroys it after run has returned (or without running it, when it can no longer run).
    class Runnable {
    public:
        virtual ~Runnable() = default;
        virtual int run(void* data) = 0;
    };

    // Queues the runnable for the UI thread and returns at once.
    static void invokeLater(std::unique_ptr<Runnable> runnable, void* data);

    // Has the runnable run on the UI thread and answers its result: at once when called on
    // the UI thread, else once the UI thread has run it (0 when it could not run). A worker
    // that calls this while the UI thread waits for that worker deadlocks, unless the UI
    // thread waits with SynchronousWait, which keeps running posted work.
    static int invokeAndWait(std::unique_ptr<Runnable> runnable, void* data);

    // Creates the runnable window on the installed dispatcher if it does not exist yet.
    static void setup();

    // Threads are not named here; kept for the callers.
    static void setThreadName(const char* name, std::uint32_t threadId);
};
