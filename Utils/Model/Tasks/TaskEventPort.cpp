#include "Utils/Model/Tasks/TaskEventPort.h"

#include "Platform/Dispatch/Dispatcher.h"
#include "Utils/Model/Tasks/Task.h"

#include <deque>
#include <mutex>

// The queue of messages behind the port. The calls posted to the dispatcher name it by a
// plain pointer, which fits a posted call without an allocation of its own (this is the hot
// path of every task). That is safe because the dispatcher runs its calls in the order
// posted: when the port goes, it posts one last call that holds the mailbox's last owner,
// so every call posted before has run, or been dropped with the queue, by the time the
// mailbox is destroyed. A call that runs after the port was closed finds it closed.
class TaskEventPort::Mailbox {
public:
    Mailbox(std::shared_ptr<orv::dispatch::Dispatcher> dispatcher, Handler handler)
        : m_dispatcher(std::move(dispatcher)), m_handler(std::move(handler)) {}

    bool post(TaskMessage message, std::weak_ptr<Task> task, bool flag) {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_closed) {
            return false;
        }
        m_inbox.push_back(Posted{std::move(task), message, flag});
        // Posting under the lock keeps the inbox and the dispatcher's queue in the same
        // order when two threads post at once; each call hands over the front message.
        if (m_dispatcher->post([mailbox = this] { mailbox->deliverNext(); })) {
            return true;
        }
        // The dispatcher takes no more work: nothing queued here could run.
        m_closed = true;
        std::deque<Posted> dropped;
        dropped.swap(m_inbox);
        lock.unlock();
        return false;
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
        std::size_t budget = 0;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            if (m_closed || !m_dispatcher->isDispatchThread()) {
                return 0;
            }
            budget = m_inbox.size();
        }
        std::size_t handled = 0;
        while (handled < budget && deliverNext()) {
            ++handled;
        }
        return handled;
    }

    bool isClosed() const {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_closed;
    }

    // Closes the mailbox and hands its last owner to a call posted behind every call
    // posted for it, or lets it go here when the dispatcher has dropped its queue. The
    // mailbox lets go of the dispatcher first, so that call does not keep the dispatcher
    // alive through the mailbox.
    static void retire(std::shared_ptr<Mailbox> mailbox) {
        std::deque<Posted> dropped;
        std::shared_ptr<orv::dispatch::Dispatcher> dispatcher;
        {
            std::lock_guard<std::mutex> guard(mailbox->m_mutex);
            mailbox->m_closed = true;
            dropped.swap(mailbox->m_inbox);
            dispatcher = std::move(mailbox->m_dispatcher);
        }
        dispatcher->post([last = std::move(mailbox)] {});
    }

private:
    struct Posted {
        std::weak_ptr<Task> task;
        TaskMessage message = TaskMessage::Begin;
        bool flag = false;
    };

    std::shared_ptr<orv::dispatch::Dispatcher> m_dispatcher;  // null once retired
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
        Mailbox::retire(std::move(m_mailbox));
    }
}

bool TaskEventPort::isOpen() const { return m_mailbox && !m_mailbox->isClosed(); }

bool TaskEventPort::hasDispatcher() const { return m_mailbox != nullptr; }

bool TaskEventPort::post(TaskMessage message, Task& task, bool flag) {
    std::weak_ptr<Task> weak = task.weak_from_this();
    if (!m_mailbox || weak.expired()) {
        return false;
    }
    return m_mailbox->post(message, std::move(weak), flag);
}

std::size_t TaskEventPort::flushPostedMessages() { return m_mailbox ? m_mailbox->flush() : 0; }
