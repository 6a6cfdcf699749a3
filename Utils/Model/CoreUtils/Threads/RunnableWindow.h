#pragma once

#include "Utils/Model/CoreUtils/Threads/ThreadUtils.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace orv::dispatch {
class MessageWindow;
}

// The hidden window through which runnables reach the UI thread, as the message
// "UWM_INVOKE_RUNNABLE-{FC30E169-A9B4-43a4-99B6-6BFCF5EA70F6}". There is one per process, on
// the dispatcher installed at start-up (made anew if a different dispatcher is installed).
class RunnableWindow {
public:
    // The window, or null (reported) when no dispatcher is installed.
    static std::shared_ptr<RunnableWindow> instance();

    explicit RunnableWindow(std::shared_ptr<orv::dispatch::MessageWindow> window);

    bool isDispatchThread() const;
    bool post(std::unique_ptr<ThreadUtils::Runnable> runnable, void* data);
    // The result of run, or nothing when the runnable could not run.
    std::optional<int> send(std::unique_ptr<ThreadUtils::Runnable> runnable, void* data);

private:
    std::shared_ptr<orv::dispatch::MessageWindow> m_window;
};
