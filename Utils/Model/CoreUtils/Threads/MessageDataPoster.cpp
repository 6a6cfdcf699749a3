#include "Utils/Model/CoreUtils/Threads/MessageDataPoster.h"

#include "Platform/Dispatch/MessageWindow.h"
#include "Utils/Model/Base/VAssert.h"

namespace {

// A weak pointer that was never given a window, as opposed to one whose window is gone.
bool refersToAWindow(const std::weak_ptr<orv::dispatch::MessageWindow>& window) {
    const std::weak_ptr<orv::dispatch::MessageWindow> none;
    return window.owner_before(none) || none.owner_before(window);
}

}  // namespace

MessageDataPoster::MessageDataPoster(orv::dispatch::MessageId messageId,
                                     std::weak_ptr<orv::dispatch::MessageWindow> window)
    : m_hwnd(std::move(window)), m_messageId(messageId) {}

void MessageDataPoster::setWindow(std::weak_ptr<orv::dispatch::MessageWindow> window) { m_hwnd = std::move(window); }

bool MessageDataPoster::PostData(std::shared_ptr<void> data) const {
    if (!refersToAWindow(m_hwnd)) {
        VAssertDoAssertion(u"MessageDataPoster::PostData", __LINE__, "m_hwnd != NULL");
        return false;
    }
    const auto window = m_hwnd.lock();
    return window && window->post(m_messageId, 0, std::move(data));
}
