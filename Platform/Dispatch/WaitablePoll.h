#pragma once

#include "Platform/Dispatch/Waitable.h"

#include <poll.h>

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace orv::dispatch {

// The poll set of a wait: one entry per waitable, in their order, with room reserved for
// `extraEntries` more that the caller appends. Nothing when a waitable is null.
std::optional<std::vector<pollfd>> pollEntriesFor(std::span<Waitable* const> waitables, std::size_t extraEntries = 0);

// After a poll that reported `ready` entries: the index of the first waitable that polled
// readable and whose signal this waiter claimed, WaitFailed when one of them reported an
// error, or nothing when no waitable was claimed.
std::optional<int> claimedWaitable(std::span<Waitable* const> waitables, const std::vector<pollfd>& entries, int ready);

}  // namespace orv::dispatch
