#pragma once

#include "Platform/Dispatch/Dispatcher.h"
#include "Platform/Dispatch/RegisteredMessage.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace orv::dispatch {

// One message to a window. Whatever it carries is shared, never a raw owning pointer, so a
// message that is dropped (its window closed, the dispatcher shut down) frees its load.
struct Message {
    MessageId id = 0;
    std::uint64_t wParam = 0;
    std::shared_ptr<void> lParam;
};

// A hidden receiver of messages on the dispatch thread, the stand-in for a message-only
// window: components post messages to it from any thread, and its handlers run on the
// dispatch thread in the order posted. Its owner holds it by shared pointer and closes it
// before going away; posters hold weak pointers, so posting to a window that is gone does
// nothing.
class MessageWindow : public std::enable_shared_from_this<MessageWindow> {
    struct PassKey {};

public:
    using Handler = std::function<std::int64_t(const Message&)>;

    // A window on the dispatcher, or null without one.
    static std::shared_ptr<MessageWindow> create(std::shared_ptr<Dispatcher> dispatcher, std::u16string name);

    MessageWindow(PassKey, std::shared_ptr<Dispatcher> dispatcher, std::u16string name);
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;
    ~MessageWindow();

    // The message map: the handler for one message number (replacing any earlier one).
    // Messages without a handler are taken and ignored.
    void setHandler(MessageId id, Handler handler);

    // Queues the message for the dispatch thread; any thread. False when the window is
    // closed or the dispatcher takes no more work.
    bool post(Message message);
    bool post(MessageId id, std::uint64_t wParam = 0, std::shared_ptr<void> lParam = {});

    // Has the message handled and answers the handler's result: at once on the dispatch
    // thread, else after the dispatch thread has handled it (the caller blocks meanwhile).
    // Nothing when the window was closed or the dispatcher dropped the message first. An
    // exception thrown by the handler reaches the caller.
    std::optional<std::int64_t> send(Message message);

    // On the dispatch thread: handles this window's posted messages that are waiting now,
    // ahead of the rest of the dispatcher's queue, and answers how many were handled.
    std::size_t flushPostedMessages();

    // No message is handled any more, and the waiting ones are dropped. When a handler is
    // running on another thread, close waits until it has returned, so the owner may go
    // away right after; a handler that closes its own window does not wait for itself.
    void close();
    bool isClosed() const;

    const std::u16string& getName() const { return m_name; }
    const std::shared_ptr<Dispatcher>& getDispatcher() const { return m_dispatcher; }

private:
    // Pops the front message and hands it to its handler; false when there was none.
    bool deliverNext();
    // Runs the handler of a message unless the window is closed.
    std::optional<std::int64_t> deliver(const Message& message, std::unique_lock<std::mutex>& lock);
    bool noDeliveryOnOtherThreads() const;

    const std::shared_ptr<Dispatcher> m_dispatcher;
    const std::u16string m_name;
    mutable std::mutex m_mutex;
    std::condition_variable m_deliveryEnded;
    std::map<MessageId, Handler> m_handlers;
    std::deque<Message> m_inbox;
    std::vector<std::thread::id> m_deliveringThreads;  // one entry per handler running
    bool m_closed = false;
};

}  // namespace orv::dispatch
