#include "Platform/Posix/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace orv::posix {

bool setCurrentThreadNiceness(int niceness) {
    // On Linux the niceness belongs to each thread: PRIO_PROCESS with a thread's id
    // changes that thread only.
    return ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), niceness) == 0;
}

}  // namespace orv::posix
