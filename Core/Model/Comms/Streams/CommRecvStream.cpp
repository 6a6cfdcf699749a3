#include "Core/Model/Comms/Streams/CommRecvStream.h"

#include "Utils/Model/Streams/BufferedStream.h"
#include "Utils/Model/Streams/ByteSwap.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/SendStream.h"

#include <vector>

CommRecvStream::CommRecvStream() = default;

CommRecvStream::CommRecvStream(const SendStream& other, std::int32_t n) : RecvStream(other, n) {}

CommRecvStream::CommRecvStream(const StreamBytes& bytes) : RecvStream(bytes) {}

CommRecvStream::CommRecvStream(VStream* delegate, bool owns) : RecvStream(delegate, owns) {}

CommRecvStream::CommRecvStream(std::unique_ptr<VStream> delegate) : RecvStream(std::move(delegate)) {}

CommRecvStream::~CommRecvStream() = default;

std::unique_ptr<RecvStream> CommRecvStream::clone(std::int32_t n) const {
    return std::make_unique<CommRecvStream>(std::make_unique<BufferedStream>(*this, n));
}

void CommRecvStream::retrieveData(void* out, std::uint32_t n) {
    if (static_cast<std::int64_t>(n) > getSize()) {
        throwRecvStreamException(__FILE__, __LINE__);
    }
    peekData(out, n);
    ByteSwap::swap(out, static_cast<int>(n));
    skipData(static_cast<std::int32_t>(n));
}

void CommRecvStream::retrieveString(InternationalString& text, std::uint16_t n) {
    // A device string is all there or it is an error; the plain stream takes what is left.
    if (n > getSize()) {
        throwRecvStreamException(__FILE__, __LINE__);
    }
    RecvStream::retrieveString(text, n);
}

void CommRecvStream::retrieveWideChars(char16_t* out, std::uint16_t n) {
    const std::int32_t byteCount = static_cast<std::int32_t>(n) * 2;
    if (byteCount > getSize()) {
        throwRecvStreamException(__FILE__, __LINE__);
    }
    StreamBytesPtr bytes = getData(byteCount, true);
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = static_cast<char16_t>(((*bytes)[2 * i] << 8) | (*bytes)[2 * i + 1]);
    }
}
