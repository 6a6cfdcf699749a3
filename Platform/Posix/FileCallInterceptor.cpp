#include "Platform/Posix/FileCallInterceptor.h"

#include <atomic>
#include <cerrno>
#include <memory>
#include <mutex>

namespace orv::posix {

namespace {

struct InterceptorSlot {
    std::atomic<bool> installed{false};
    std::mutex lock;
    std::shared_ptr<const FileCallInterceptor> interceptor;
};

InterceptorSlot& slot() {
    static InterceptorSlot instance;
    return instance;
}

}  // namespace

const char* fileCallName(FileCall call) {
    switch (call) {
    case FileCall::createTemporary:
        return "createTemporary";
    case FileCall::setPermissions:
        return "setPermissions";
    case FileCall::write:
        return "write";
    case FileCall::syncFile:
        return "syncFile";
    case FileCall::closeFile:
        return "closeFile";
    case FileCall::rename:
        return "rename";
    case FileCall::removeFile:
        return "removeFile";
    case FileCall::makeDirectory:
        return "makeDirectory";
    case FileCall::syncFolder:
        return "syncFolder";
    }
    return "?";
}

FileCallInterceptor setFileCallInterceptor(FileCallInterceptor interceptor) {
    InterceptorSlot& s = slot();
    std::lock_guard<std::mutex> guard(s.lock);
    std::shared_ptr<const FileCallInterceptor> previous = std::move(s.interceptor);
    if (interceptor) {
        s.interceptor = std::make_shared<const FileCallInterceptor>(std::move(interceptor));
    }
    s.installed.store(s.interceptor != nullptr, std::memory_order_release);
    return previous != nullptr ? *previous : FileCallInterceptor();
}

int interceptFileCall(FileCall call, const std::string& path) {
    InterceptorSlot& s = slot();
    if (!s.installed.load(std::memory_order_acquire)) {
        return 0;
    }
    std::shared_ptr<const FileCallInterceptor> interceptor;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        interceptor = s.interceptor;
    }
    // Called outside the lock: the interceptor may itself save files, or install another.
    const int error = interceptor != nullptr ? (*interceptor)(call, path) : 0;
    if (error != 0) {
        errno = error;
    }
    return error;
}

}  // namespace orv::posix
