#pragma once

#include "Utils/Model/Tasks/TaskMessage.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace orv::dispatch {
class Dispatcher;
}
class Task;

// The task manager's mailbox on the UI dispatcher. Each posted message is queued here and
// handed to the handler by one posted call on the dispatcher, so messages keep the order
// in which they were posted, also against everything else posted to the dispatcher (the
// timers of delayed children among them). A message holds its task weakly: the handler
// gets the task only while it still exists, and nothing is called for a task that is gone.
// Messages still queued when the port goes away are dropped.
class TaskEventPort {
public:
    // Called on the UI thread with a live task.
    using Handler = std::function<void(TaskMessage message, Task& task, bool flag)>;

    // A port without a dispatcher posts nothing (isOpen is false).
    TaskEventPort(std::shared_ptr<orv::dispatch::Dispatcher> dispatcher, Handler handler);
    ~TaskEventPort();
    TaskEventPort(const TaskEventPort&) = delete;
    TaskEventPort& operator=(const TaskEventPort&) = delete;

    bool isOpen() const;
    // Whether the port was made with a dispatcher (cheap: no lock).
    bool hasDispatcher() const;

    // Any thread. False when the port or the dispatcher takes nothing, or the task is not
    // owned by a shared pointer (so no posted call could ever reach it).
    bool post(TaskMessage message, Task& task, bool flag = false);

    // On the UI thread: handles the messages waiting now, ahead of the rest of the
    // dispatcher's queue, and answers how many were handled.
    std::size_t flushPostedMessages();

private:
    class Mailbox;
    std::shared_ptr<Mailbox> m_mailbox;
};
