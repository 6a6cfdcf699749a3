#include "Utils/Model/CoreUtils/Threads/EventPort.h"

#include "Platform/Dispatch/Dispatcher.h"

EventPort::~EventPort() { destroyWindow(); }

bool EventPort::create(const std::u16string& windowName) {
    destroyWindow();
    m_window = orv::dispatch::MessageWindow::create(orv::dispatch::Dispatcher::current(), windowName);
    return m_window != nullptr;
}

void EventPort::flushPostedMessages() {
    if (m_window) {
        m_window->flushPostedMessages();
    }
}

void EventPort::setMessageHandler(orv::dispatch::MessageId id, orv::dispatch::MessageWindow::Handler handler) {
    if (m_window) {
        m_window->setHandler(id, std::move(handler));
    }
}

bool EventPort::postMessage(orv::dispatch::MessageId id, std::uint64_t wParam, std::shared_ptr<void> lParam) {
    return m_window && m_window->post(id, wParam, std::move(lParam));
}

void EventPort::destroyWindow() {
    if (m_window) {
        m_window->close();
        m_window.reset();
    }
}
