#include "Utils/Model/Streams/VStream.h"

#include "Utils/Model/Streams/RecvStreamException.h"

void VStream::retrieveData(void* out, std::uint32_t n) {
    peekData(out, n);
    skipData(static_cast<std::int32_t>(n));
}

void VStream::transferUsingOwnSlots(VStream& other, std::int32_t n) {
    if (n > other.getSize()) {
        throwRecvStreamException(__FILE__, __LINE__);
    }
    // Taking the bytes with removal lets an unread, unmarked buffer hand over its vector.
    StreamBytesPtr bytes = other.getData(n, true);
    if (!bytes->empty()) {
        appendData(*bytes);
    }
}

void VStream::appendStreamUsingOwnSlots(const VStream& other, std::int32_t n) {
    const std::int32_t available = other.getSize();
    if (n > available) {
        throwRecvStreamException(__FILE__, __LINE__);
    }
    const std::int32_t count = n < 0 ? available : n;
    if (count == 0) {
        return;
    }
    // Copied first: other may be this very stream, whose storage the append may move.
    StreamBytes bytes(static_cast<std::size_t>(count));
    other.peekData(bytes.data(), static_cast<std::uint32_t>(count));
    appendData(bytes);
}
