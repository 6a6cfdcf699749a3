#pragma once

#include "Platform/Dispatch/RegisteredMessage.h"

#include <memory>

namespace orv::dispatch {
class MessageWindow;
}

// Posts data to a window as one fixed message (first parameter 0, the data as the second).
// The window is held weakly, so posting to a window that is gone does nothing, and the
// data is shared, so a message that is never handled frees it.
class MessageDataPoster {
public:
    MessageDataPoster(orv::dispatch::MessageId messageId, std::weak_ptr<orv::dispatch::MessageWindow> window);

    void setWindow(std::weak_ptr<orv::dispatch::MessageWindow> window);

    // Posts the data; a poster without a window reports it and posts nothing. False when
    // nothing was posted.
    bool PostData(std::shared_ptr<void> data) const;

private:
    std::weak_ptr<orv::dispatch::MessageWindow> m_hwnd;
    orv::dispatch::MessageId m_messageId;
};
