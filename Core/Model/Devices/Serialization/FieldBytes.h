#pragma once

#include "Utils/Model/Streams/VStream.h"

#include <cstddef>
#include <optional>

class RecvStream;

// The next `size` bytes of a field, consumed together; none, and nothing consumed, when the
// stream holds fewer.
std::optional<StreamBytes> takeFieldBytes(RecvStream& stream, std::size_t size);
