#include "Utils/Model/Tasks/TaskEventPort.h"

#include "Platform/Dispatch/Dispatcher.h"
#include "Utils/Model/Tasks/Task.h"

#include <deque>
#include <mutex>

// The queue of messages behind the port. It is shared with the calls posted to the
// dispatcher only weakly, so a call that runs after the port has gone does nothing.
class TaskEventPort::Mailbox : public std::enable_shared_from_this<Mailbox> {
public:
    Mailbox(std::shared_ptr<orv::dispatch::Dispatcher> dispatcher, Handler handler)
        : m_dispatcher(std::move(dispatcher)), m_handler(std::move(handler)) {}

    bool post(TaskMessage message, std::weak_ptr<Task> task, bool flag) {
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            if (m_closed) {
                return false;
            }
            m_inbox.push_back(Posted{std::move(task), message, flag});
        }
        // Each posted call hands over the front message, so the messages keep the order in
        // which they entered the inbox even when two threads post at once.
        const bool posted = m_dispatcher->post([weak = weak_from_this()] {
            if (const std::shared_ptr<Mailbox> mailbox = weak.lock()) {
                mailbox->deliverNext();
            }
        });
        if (!posted) {
            close();  // the dispatcher takes no more work: nothing queued here could run
        }
        return posted;
    }

    bool deliverNext() {
        Posted posted;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            if (m_closed || m_inbox.empty()) {
                return false;
            }
            posted = std::move(m_inbox.front());
            m_inbox.pop_front();
        }
        // The handler runs without the lock (it posts in turn), holding the task for the
        // length of the call.
        if (const std::shared_ptr<Task> task = posted.task.lock()) {
            m_handler(posted.message, *task, posted.flag);
        }
        return true;
    }

    std::size_t flush() {
        if (!m_dispatcher->isDispatchThread()) {
            return 0;
        }
        std::size_t budget = 0;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            budget = m_inbox.size();
        }
        std::size_t handled = 0;
        while (handled < budget && deliverNext()) {
            ++handled;
        }
        return handled;
    }

    void close() {
        std::deque<Posted> dropped;
        std::lock_guard<std::mutex> guard(m_mutex);
        m_closed = true;
        dropped.swap(m_inbox);
    }

    bool isClosed() const {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_closed;
    }

private:
    struct Posted {
        std::weak_ptr<Task> task;
        TaskMessage message = TaskMessage::Begin;
        bool flag = false;
    };

    const std::shared_ptr<orv::dispatch::Dispatcher> m_dispatcher;
    const Handler m_handler;
    mutable std::mutex m_mutex;
    std::deque<Posted> m_inbox;
    bool m_closed = false;
};

TaskEventPort::TaskEventPort(std::shared_ptr<orv::dispatch::Dispatcher> dispatcher, Handler handler) {
    if (dispatcher) {
        m_mailbox = std::make_shared<Mailbox>(std::move(dispatcher), std::move(handler));
    }
}

TaskEventPort::~TaskEventPort() {
    if (m_mailbox) {
        m_mailbox->close();
    }
}

bool TaskEventPort::isOpen() const { return m_mailbox && !m_mailbox->isClosed(); }

bool TaskEventPort::post(TaskMessage message, Task& task, bool flag) {
    std::weak_ptr<Task> weak = task.weak_from_this();
    if (!m_mailbox || weak.expired()) {
        return false;
    }
    return m_mailbox->post(message, std::move(weak), flag);
}

std::size_t TaskEventPort::flushPostedMessages() { return m_mailbox ? m_mailbox->flush() : 0; }
