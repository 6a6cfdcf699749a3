#include "Utils/Model/CoreUtils/Threads/ThreadUtils.h"

#include "Utils/Model/CoreUtils/Threads/RunnableWindow.h"

void ThreadUtils::invokeLater(std::unique_ptr<Runnable> runnable, void* data) {
    if (const auto window = RunnableWindow::instance()) {
        window->post(std::move(runnable), data);
    }
}

int ThreadUtils::invokeAndWait(std::unique_ptr<Runnable> runnable, void* data) {
    const auto window = RunnableWindow::instance();
    if (!window || !runnable) {
        return 0;
    }
    if (window->isDispatchThread()) {
        return runnable->run(data);
    }
    return window->send(std::move(runnable), data).value_or(0);
}

void ThreadUtils::setup() { RunnableWindow::instance(); }

void ThreadUtils::setThreadName(const char*, std::uint32_t) {}
