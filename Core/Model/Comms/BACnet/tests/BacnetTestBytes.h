#pragma once

#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace BacnetTestBytes {

using Bytes = std::vector<std::uint8_t>;

// What write puts into a fresh stream.
inline Bytes written(const std::function<void(SendStream&)>& write) {
    SendStream stream;
    write(stream);
    return *stream.getData(-1, false);
}

}  // namespace BacnetTestBytes
