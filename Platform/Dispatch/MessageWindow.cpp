#include "Platform/Dispatch/MessageWindow.h"

#include <algorithm>
#include <future>

namespace orv::dispatch {

std::shared_ptr<MessageWindow> MessageWindow::create(std::shared_ptr<Dispatcher> dispatcher, std::u16string name) {
    if (!dispatcher) {
        return nullptr;
    }
    return std::make_shared<MessageWindow>(PassKey{}, std::move(dispatcher), std::move(name));
}

MessageWindow::MessageWindow(PassKey, std::shared_ptr<Dispatcher> dispatcher, std::u16string name)
    : m_dispatcher(std::move(dispatcher)), m_name(std::move(name)) {}

MessageWindow::~MessageWindow() { close(); }

void MessageWindow::setHandler(MessageId id, Handler handler) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_handlers[id] = std::move(handler);
}

bool MessageWindow::post(MessageId id, std::uint64_t wParam, std::shared_ptr<void> lParam) {
    return post(Message{id, wParam, std::move(lParam)});
}

bool MessageWindow::post(Message message) {
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (m_closed) {
            return false;
        }
        m_inbox.push_back(std::move(message));
    }
    // Each posted task hands over the window's front message, so messages keep the order
    // in which they entered the inbox even when two threads post at once.
    std::weak_ptr<MessageWindow> weak = weak_from_this();
    return m_dispatcher->post([weak] {
        if (const auto window = weak.lock()) {
            window->deliverNext();
        }
    });
}

std::optional<std::int64_t> MessageWindow::send(Message message) {
    if (m_dispatcher->isDispatchThread()) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return deliver(message, lock);
    }
    if (isClosed()) {
        return std::nullopt;
    }
    // The promise travels with the task alone: a task dropped unrun breaks it, which
    // releases the sender instead of leaving it blocked for ever.
    using Result = std::optional<std::int64_t>;
    auto promise = std::make_shared<std::promise<Result>>();
    std::future<Result> result = promise->get_future();
    std::weak_ptr<MessageWindow> weak = weak_from_this();
    const bool posted = m_dispatcher->post([weak, promise = std::move(promise), message = std::move(message)] {
        try {
            Result value;
            if (const auto window = weak.lock()) {
                std::unique_lock<std::mutex> lock(window->m_mutex);
                value = window->deliver(message, lock);
            }
            promise->set_value(value);
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    if (!posted) {
        return std::nullopt;
    }
    try {
        return result.get();
    } catch (const std::future_error&) {
        return std::nullopt;
    }
}

bool MessageWindow::deliverNext() {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_closed || m_inbox.empty()) {
        return false;
    }
    const Message message = std::move(m_inbox.front());
    m_inbox.pop_front();
    deliver(message, lock);
    return true;
}

std::optional<std::int64_t> MessageWindow::deliver(const Message& message, std::unique_lock<std::mutex>& lock) {
    if (m_closed) {
        return std::nullopt;
    }
    const auto found = m_handlers.find(message.id);
    if (found == m_handlers.end()) {
        return 0;
    }
    const Handler handler = found->second;
    // The handler runs without the lock (it may post, send or close), registered as in
    // flight so that close on another thread waits for it.
    const std::thread::id self = std::this_thread::get_id();
    m_deliveringThreads.push_back(self);
    lock.unlock();
    struct EndOfDelivery {
        MessageWindow& window;
        std::unique_lock<std::mutex>& lock;
        std::thread::id self;
        ~EndOfDelivery() {
            lock.lock();
            auto& threads = window.m_deliveringThreads;
            threads.erase(std::find(threads.begin(), threads.end(), self));
            window.m_deliveryEnded.notify_all();
        }
    } endOfDelivery{*this, lock, self};
    return handler(message);
}

std::size_t MessageWindow::flushPostedMessages() {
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

bool MessageWindow::noDeliveryOnOtherThreads() const {
    const std::thread::id self = std::this_thread::get_id();
    return std::all_of(m_deliveringThreads.begin(), m_deliveringThreads.end(),
                       [self](std::thread::id id) { return id == self; });
}

void MessageWindow::close() {
    std::deque<Message> dropped;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_closed = true;
    dropped.swap(m_inbox);
    m_deliveryEnded.wait(lock, [this] { return noDeliveryOnOtherThreads(); });
    lock.unlock();
    // The dropped messages free what they carry here, outside the lock.
}

bool MessageWindow::isClosed() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_closed;
}

}  // namespace orv::dispatch
