#include "Platform/Dispatch/Waitable.h"

#include "Platform/Dispatch/WaitDeadline.h"

#include <poll.h>

#include <cerrno>
#include <vector>

namespace orv::dispatch {

int waitForAny(std::span<Waitable* const> waitables, std::uint32_t timeoutMs) {
    std::vector<pollfd> fds;
    fds.reserve(waitables.size());
    for (Waitable* waitable : waitables) {
        if (waitable == nullptr) {
            return WaitFailed;
        }
        fds.push_back(pollfd{waitable->pollDescriptor(), POLLIN, 0});
    }
    const WaitDeadline deadline(timeoutMs);
    for (;;) {
        const int result = ::poll(fds.data(), fds.size(), deadline.remainingForPoll());
        if (result < 0 && errno != EINTR) {
            return WaitFailed;
        }
        for (std::size_t i = 0; result > 0 && i < fds.size(); ++i) {
            if ((fds[i].revents & (POLLERR | POLLNVAL)) != 0) {
                return WaitFailed;
            }
            if ((fds[i].revents & POLLIN) != 0 && waitables[i]->claimSignal()) {
                return static_cast<int>(i);
            }
        }
        if (deadline.expired()) {
            return WaitTimeout;
        }
    }
}

}  // namespace orv::dispatch
