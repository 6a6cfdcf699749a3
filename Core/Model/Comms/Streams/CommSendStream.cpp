#include "Core/Model/Comms/Streams/CommSendStream.h"

#include "Utils/Model/Streams/ByteSwap.h"

#include <cstring>
#include <vector>

CommSendStream::CommSendStream() = default;

CommSendStream::CommSendStream(const RecvStream& other, std::int32_t n) : SendStream(other, n) {}

CommSendStream::CommSendStream(VStream* delegate, bool owns) : SendStream(delegate, owns) {}

CommSendStream::~CommSendStream() = default;

std::unique_ptr<SendStream> CommSendStream::clone() const {
    return std::make_unique<CommSendStream>();
}

void CommSendStream::appendPrimitive(const void* value, std::int32_t size) {
    if (size <= 1) {
        SendStream::appendPrimitive(value, size);
        return;
    }
    // Turned round in a copy: the caller's value stays as it was.
    std::uint8_t reversed[sizeof(long double)];
    if (static_cast<std::size_t>(size) > sizeof(reversed)) {
        std::vector<std::uint8_t> wide(static_cast<std::size_t>(size));
        std::memcpy(wide.data(), value, wide.size());
        ByteSwap::swap(wide.data(), size);
        appendData(wide.data(), static_cast<std::uint32_t>(size));
        return;
    }
    std::memcpy(reversed, value, static_cast<std::size_t>(size));
    ByteSwap::swap(reversed, size);
    appendData(reversed, static_cast<std::uint32_t>(size));
}
