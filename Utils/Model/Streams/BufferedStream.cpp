#include "Utils/Model/Streams/BufferedStream.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Streams/RecvStreamException.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

BufferedStream::BufferedStream() {
    m_bytes.reserve(initialReserve);
}

BufferedStream::BufferedStream(const BufferedStream& other)
    : VStream(other),
      m_bytes(other.m_bytes),
      m_readPosition(other.m_readPosition),
      m_marks(other.m_marks ? std::make_unique<std::vector<std::int32_t>>(*other.m_marks) : nullptr) {}

BufferedStream::BufferedStream(const VStream& other, std::int32_t n) {
    const std::int32_t available = other.getSize();
    if (n > available) {
        VAssertDoAssertion(u"BufferedStream::BufferedStream", __LINE__,
                           "byteCount <= (v_int32)otherStream.getSize()");
        throwRecvStreamException(__FILE__, __LINE__);
    }
    const std::int32_t count = n < 0 ? available : n;
    m_bytes.resize(static_cast<std::size_t>(count));
    if (count > 0) {
        other.peekData(m_bytes.data(), static_cast<std::uint32_t>(count));
    }
}

BufferedStream::BufferedStream(const StreamBytes& bytes) : m_bytes(bytes) {
    if (m_bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error("BufferedStream: more bytes than a stream can count");
    }
}

BufferedStream::~BufferedStream() = default;

std::int32_t BufferedStream::getSize() const {
    return unread();
}

void BufferedStream::checkAvailable(std::int64_t n) const {
    if (n > unread()) {
        throwRecvStreamException(__FILE__, __LINE__);
    }
}

StreamBytesPtr BufferedStream::getData(std::int32_t n, bool remove) {
    checkAvailable(n);
    const std::int32_t size = unread();
    const bool all = n < 0 || n == size;
    if (remove && all && m_readPosition == 0 && !isLocked()) {
        // Hand the whole vector over instead of copying it.
        auto result = std::make_shared<StreamBytes>(std::move(m_bytes));
        m_bytes = StreamBytes();
        m_readPosition = 0;
        return result;
    }
    const std::int32_t count = n < 0 ? size : n;
    const auto first = m_bytes.begin() + m_readPosition;
    auto result = std::make_shared<StreamBytes>(first, first + count);
    if (remove) {
        if (n >= 0) {
            skipData(n);
        } else {
            clear();
        }
    }
    return result;
}

const std::uint8_t* BufferedStream::getRawDataPtr() const {
    return m_bytes.data() + m_readPosition;
}

void BufferedStream::clear() {
    if (isLocked()) {
        // The bytes stay for the marks that may rewind to them.
        m_readPosition = static_cast<std::int32_t>(m_bytes.size());
        return;
    }
    m_bytes.clear();
    m_readPosition = 0;
    m_marks.reset();
}

void BufferedStream::transferFrom(VStream& other, std::int32_t n) {
    transferUsingOwnSlots(other, n);
}

void BufferedStream::appendStream(const VStream& other, std::int32_t n) {
    appendStreamUsingOwnSlots(other, n);
}

void BufferedStream::throwTooManyBytes() {
    throw std::length_error("BufferedStream: more bytes than a stream can count");
}

void BufferedStream::appendData(const void* bytes, std::uint32_t n) {
    if (n == 0) {
        return;
    }
    if (static_cast<std::uint64_t>(m_bytes.size()) + n > static_cast<std::uint64_t>(maxBytes)) {
        throwTooManyBytes();
    }
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    m_bytes.insert(m_bytes.end(), first, first + n);
}

void BufferedStream::reserveForAppend(std::uint32_t n) {
    const std::uint64_t wanted = static_cast<std::uint64_t>(m_bytes.size()) + n;
    // More than a stream can count is refused by the appends themselves, at the byte
    // where it happens, as without the reservation.
    if (wanted > m_bytes.capacity() && wanted <= static_cast<std::uint64_t>(maxBytes)) {
        // At least doubling, as appending would: reserving exactly what each caller asks
        // for would turn a series of appends into one copy of the whole content apiece.
        m_bytes.reserve(std::max<std::size_t>(static_cast<std::size_t>(wanted), 2 * m_bytes.capacity()));
    }
}

void BufferedStream::appendData(const StreamBytes& bytes) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::uint32_t>::max())) {
        throw std::length_error("BufferedStream: more bytes than a stream can count");
    }
    appendData(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

void BufferedStream::skipData(std::int32_t n) {
    if (n < 0) {
        throwRecvStreamException(__FILE__, __LINE__);
    }
    checkAvailable(n);
    m_readPosition += n;
    compactIfWorthwhile();
}

void BufferedStream::compact() {
    if (!isLocked()) {
        m_bytes.erase(m_bytes.begin(), m_bytes.begin() + m_readPosition);
        m_readPosition = 0;
    }
}

void BufferedStream::peekData(void* out, std::uint32_t n) const {
    checkAvailable(n);
    const std::uint8_t* first = m_bytes.data() + m_readPosition;
    // Primitives are read one by one in long runs: copies of their fixed sizes are
    // inlined instead of going through the library call.
    switch (n) {
        case 0:
            break;
        case 1:
            *static_cast<std::uint8_t*>(out) = *first;
            break;
        case 2:
            std::memcpy(out, first, 2);
            break;
        case 4:
            std::memcpy(out, first, 4);
            break;
        case 8:
            std::memcpy(out, first, 8);
            break;
        default:
            std::memcpy(out, first, n);
            break;
    }
}

void BufferedStream::lock() {
    if (!m_marks) {
        m_marks = std::make_unique<std::vector<std::int32_t>>();
    }
    m_marks->push_back(m_readPosition);
}

std::int32_t BufferedStream::clearLock() {
    if (!isLocked()) {
        VAssertDoAssertion(u"BufferedStream::clearLock", __LINE__, "false");
        return 0;
    }
    const std::int32_t mark = m_marks->back();
    m_marks->pop_back();
    const std::int32_t difference = m_readPosition - mark;
    if (difference < 0) {
        VAssertDoAssertion(u"BufferedStream::clearLock", __LINE__, "difference >= 0");
    }
    m_readPosition = mark;
    return difference;
}

bool BufferedStream::isLocked() const {
    return m_marks && !m_marks->empty();
}

void BufferedStream::swapInBytes(StreamBytes& bytes) {
    if (!isLocked() && getSize() == 0) {
        if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw std::length_error("BufferedStream: more bytes than a stream can count");
        }
        m_bytes.swap(bytes);
        m_readPosition = 0;
        return;
    }
    VAssertDoAssertion(u"BufferedStream::swapInBytes", __LINE__, "false");
    appendData(bytes);
}

void BufferedStream::resize(std::int32_t n) {
    if (n < m_readPosition) {
        // Never cut into bytes already consumed: the read position must stay valid.
        VAssertDoAssertion(u"BufferedStream::resize", __LINE__, "n >= readPosition");
        n = m_readPosition;
    }
    m_bytes.resize(static_cast<std::size_t>(n));
}
