#pragma once

#include "Platform/Dispatch/MessageWindow.h"

#include <memory>
#include <string>

// A base for components that post messages to themselves through a hidden window on the
// UI dispatcher, with a way to handle the waiting ones at once. Destroying the port closes
// its window: messages still waiting are dropped, and a handler running on another thread
// is waited for.
class EventPort {
public:
    EventPort() = default;
    EventPort(const EventPort&) = delete;
    EventPort& operator=(const EventPort&) = delete;
    virtual ~EventPort();

    // Creates the port's window on the installed dispatcher; false when there is none.
    bool create(const std::u16string& windowName);

    // Handles the port's own posted messages that are waiting, on the UI thread.
    void flushPostedMessages();

    // The window, for posters (MessageDataPoster); empty before create.
    std::weak_ptr<orv::dispatch::MessageWindow> getWindow() const { return m_window; }

protected:
    // The port's message map.
    void setMessageHandler(orv::dispatch::MessageId id, orv::dispatch::MessageWindow::Handler handler);
    bool postMessage(orv::dispatch::MessageId id, std::uint64_t wParam = 0, std::shared_ptr<void> lParam = {});
    // Closes the window early (a derived destructor calls this before its own members go).
    void destroyWindow();

private:
    std::shared_ptr<orv::dispatch::MessageWindow> m_window;
};
