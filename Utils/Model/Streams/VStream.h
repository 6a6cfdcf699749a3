#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The bytes of a stream and the shared handle through which whole blocks of them are
// handed out without further copies.
using StreamBytes = std::vector<std::uint8_t>;
using StreamBytesPtr = std::shared_ptr<StreamBytes>;

// The interface of a byte queue: bytes are appended at the back and consumed from the
// front; the read position can be marked (`lock`) and rewound (`clearLock`).
//
// Counts that may be -1 mean "all unread bytes". Asking for more bytes than the stream
// holds raises RecvStreamException and consumes nothing.
class VStream {
public:
    virtual ~VStream() = default;

    // Number of unread bytes.
    virtual std::int32_t getSize() const = 0;
    // The next n unread bytes (all when n is -1) in a new vector; consumed when remove is true.
    virtual StreamBytesPtr getData(std::int32_t n, bool remove) = 0;
    // Address of the first unread byte, valid until the stream next changes.
    virtual const std::uint8_t* getRawDataPtr() const = 0;
    // Discards all unread bytes.
    virtual void clear() = 0;
    // Appends the next n unread bytes of other (all when -1) and consumes them from other.
    virtual void transferFrom(VStream& other, std::int32_t n) = 0;
    // Appends a copy of the next n unread bytes of other (all when -1); other is unchanged.
    virtual void appendStream(const VStream& other, std::int32_t n) = 0;
    virtual void appendData(const void* bytes, std::uint32_t n) = 0;
    virtual void appendData(const StreamBytes& bytes) = 0;
    // Consumes n bytes.
    virtual void skipData(std::int32_t n) = 0;
    // Copies the next n unread bytes without consuming them.
    virtual void peekData(void* out, std::uint32_t n) const = 0;
    // Copies and consumes the next n bytes: peekData, then skipData.
    virtual void retrieveData(void* out, std::uint32_t n);
    // Marks the current read position.
    virtual void lock() {}
    // Rewinds to the most recent mark, drops it and returns the bytes consumed since.
    virtual std::int32_t clearLock() { return 0; }

    bool isEmpty() const { return getSize() == 0; }

protected:
    VStream() = default;
    VStream(const VStream&) = default;
    VStream& operator=(const VStream&) = default;

    // The transfer and copy rules written once in terms of a stream's own slots, so that
    // every implementation (and every override of a subclass) follows them.
    void transferUsingOwnSlots(VStream& other, std::int32_t n);
    void appendStreamUsingOwnSlots(const VStream& other, std::int32_t n);
};
