#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orv::dispatch {

using MessageId = std::uint32_t;

// The process-wide number of a message known by name, such as
// "UWM_TIMER_EXPIRED-{F80B6DD7-5595-4a93-AA31-14EA0CDBDDCD}". The same name always gives the
// same number within a run; numbers start at 0xC000, above any fixed message number.
MessageId registerMessage(std::string_view name);

// The name a number was registered with, or the empty text for an unknown number.
std::string registeredMessageName(MessageId id);

}  // namespace orv::dispatch
