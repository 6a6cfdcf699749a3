#include "Platform/Process/ProcessIdentity.h"

#include <unistd.h>

namespace orv::platform {

uid_t effectiveUserId() {
    return ::geteuid();
}

pid_t currentThreadId() {
    return ::gettid();
}

}  // namespace orv::platform
