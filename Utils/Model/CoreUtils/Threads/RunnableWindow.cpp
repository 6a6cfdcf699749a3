#include "Utils/Model/CoreUtils/Threads/RunnableWindow.h"

#include "Platform/Dispatch/Dispatcher.h"
#include "Platform/Dispatch/MessageWindow.h"
#include "Platform/Dispatch/RegisteredMessage.h"
#include "Utils/Model/Base/VAssert.h"

#include <mutex>

namespace {

const orv::dispatch::MessageId invokeRunnableMessage =
    orv::dispatch::registerMessage("UWM_INVOKE_RUNNABLE-{FC30E169-A9B4-43a4-99B6-6BFCF5EA70F6}");

// What travels with the message: the runnable, owned, and the caller's data pointer.
struct RunnableCall {
    std::unique_ptr<ThreadUtils::Runnable> runnable;
    void* data;
};

std::int64_t runAndDelete(const orv::dispatch::Message& message) {
    auto* call = static_cast<RunnableCall*>(message.lParam.get());
    if (call == nullptr || !call->runnable) {
        return 0;
    }
    const int result = call->runnable->run(call->data);
    call->runnable.reset();
    return result;
}

struct Instance {
    std::mutex mutex;
    std::shared_ptr<RunnableWindow> window;
    std::shared_ptr<orv::dispatch::Dispatcher> dispatcher;
};

Instance& theInstance() {
    static Instance instance;
    return instance;
}

}  // namespace

std::shared_ptr<RunnableWindow> RunnableWindow::instance() {
    const auto dispatcher = orv::dispatch::Dispatcher::current();
    Instance& instance = theInstance();
    std::lock_guard<std::mutex> guard(instance.mutex);
    if (instance.window && instance.dispatcher == dispatcher) {
        return instance.window;
    }
    auto window = orv::dispatch::MessageWindow::create(dispatcher, u"RunnableWindow");
    if (!window) {
        VAssertDoAssertion(u"RunnableWindow::RunnableWindow", __LINE__, "result != 0");
        instance.window.reset();
        instance.dispatcher.reset();
        return nullptr;
    }
    window->setHandler(invokeRunnableMessage, runAndDelete);
    instance.window = std::make_shared<RunnableWindow>(std::move(window));
    instance.dispatcher = dispatcher;
    return instance.window;
}

RunnableWindow::RunnableWindow(std::shared_ptr<orv::dispatch::MessageWindow> window) : m_window(std::move(window)) {}

bool RunnableWindow::isDispatchThread() const { return m_window->getDispatcher()->isDispatchThread(); }

bool RunnableWindow::post(std::unique_ptr<ThreadUtils::Runnable> runnable, void* data) {
    return m_window->post(invokeRunnableMessage, 0, std::make_shared<RunnableCall>(RunnableCall{std::move(runnable), data}));
}

std::optional<int> RunnableWindow::send(std::unique_ptr<ThreadUtils::Runnable> runnable, void* data) {
    const auto result = m_window->send(orv::dispatch::Message{
        invokeRunnableMessage, 0, std::make_shared<RunnableCall>(RunnableCall{std::move(runnable), data})});
    if (!result) {
        return std::nullopt;
    }
    return static_cast<int>(*result);
}
