#pragma once

#include <sys/types.h>

// Who the running process is and which of its threads is asking.
namespace orv::platform {

// The user whose rights the process has (0: the superuser).
uid_t effectiveUserId();

// The kernel's id of the calling thread, as the system's thread lists show it.
pid_t currentThreadId();

}  // namespace orv::platform
