#pragma once

#include "Platform/Dispatch/Event.h"

// A completion signal from a worker to a waiting side: the worker calls signalComplete,
// the waiter waits on getWaitHandle (typically with SynchronousWait). The event releases
// one waiter and resets itself. Hold it by shared pointer when it crosses threads.
class CompletionEvent {
public:
    CompletionEvent() = default;
    CompletionEvent(const CompletionEvent&) = delete;
    CompletionEvent& operator=(const CompletionEvent&) = delete;
    virtual ~CompletionEvent() = default;

    orv::dispatch::Waitable& getWaitHandle() { return m_event; }
    void signalComplete() { m_event.set(); }

private:
    orv::dispatch::Event m_event{orv::dispatch::Event::ResetMode::Automatic, false};
};
