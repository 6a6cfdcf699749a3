#include "Platform/Dispatch/WaitablePoll.h"

namespace orv::dispatch {

std::optional<std::vector<pollfd>> pollEntriesFor(std::span<Waitable* const> waitables, std::size_t extraEntries) {
    std::vector<pollfd> entries;
    entries.reserve(waitables.size() + extraEntries);
    for (Waitable* waitable : waitables) {
        if (waitable == nullptr) {
            return std::nullopt;
        }
        entries.push_back(pollfd{waitable->pollDescriptor(), POLLIN, 0});
    }
    return entries;
}

std::optional<int> claimedWaitable(std::span<Waitable* const> waitables, const std::vector<pollfd>& entries, int ready) {
    for (std::size_t i = 0; ready > 0 && i < waitables.size(); ++i) {
        if ((entries[i].revents & (POLLERR | POLLNVAL)) != 0) {
            return WaitFailed;
        }
        if ((entries[i].revents & POLLIN) != 0 && waitables[i]->claimSignal()) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

}  // namespace orv::dispatch
