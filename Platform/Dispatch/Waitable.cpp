#include "Platform/Dispatch/Waitable.h"

#include "Platform/Dispatch/WaitDeadline.h"
#include "Platform/Dispatch/WaitablePoll.h"

#include <cerrno>
#include <vector>

namespace orv::dispatch {

int waitForAny(std::span<Waitable* const> waitables, std::uint32_t timeoutMs) {
    std::optional<std::vector<pollfd>> fds = pollEntriesFor(waitables);
    if (!fds) {
        return WaitFailed;
    }
    const WaitDeadline deadline(timeoutMs);
    for (;;) {
        const int result = ::poll(fds->data(), fds->size(), deadline.remainingForPoll());
        if (result < 0 && errno != EINTR) {
            return WaitFailed;
        }
        if (const std::optional<int> claimed = claimedWaitable(waitables, *fds, result)) {
            return *claimed;
        }
        if (deadline.expired()) {
            return WaitTimeout;
        }
    }
}

}  // namespace orv::dispatch
