#pragma once

#include "Utils/Model/Streams/VStream.h"

#include <cstring>
#include <limits>

// The one storage behind the system's streams: a growable byte vector with a read
// position and a stack of marks.
//
// Consumed bytes stay in front of the unread ones until compacting pays off (see
// skipData), and nothing consumed is discarded while a mark is held.
class BufferedStream : public VStream {
public:
    BufferedStream();
    BufferedStream(const BufferedStream& other);
    // A copy of the next n unread bytes of other (all when n is -1); other is unchanged.
    BufferedStream(const VStream& other, std::int32_t n);
    explicit BufferedStream(const StreamBytes& bytes);
    BufferedStream& operator=(const BufferedStream&) = delete;
    ~BufferedStream() override;

    std::int32_t getSize() const override;
    StreamBytesPtr getData(std::int32_t n, bool remove) override;
    const std::uint8_t* getRawDataPtr() const override;
    void clear() override;
    void transferFrom(VStream& other, std::int32_t n) override;
    void appendStream(const VStream& other, std::int32_t n) override;
    void appendData(const void* bytes, std::uint32_t n) override;
    void appendData(const StreamBytes& bytes) override;
    void skipData(std::int32_t n) override;
    void peekData(void* out, std::uint32_t n) const override;
    void lock() override;
    std::int32_t clearLock() override;

    bool isLocked() const;
    // Takes the caller's bytes as the whole content without a copy (the caller receives
    // the old storage) when the stream holds no mark and no unread bytes; otherwise the
    // caller's bytes are appended and the caller's vector is left alone.
    void swapInBytes(StreamBytes& bytes);
    // Resizes the byte vector (new bytes are zero), for readers that fill it in place.
    void resize(std::int32_t n);

    // Index of the first unread byte in the vector (for tests of the compaction rule).
    std::int32_t getReadPosition() const { return m_readPosition; }

    // Copies and consumes n bytes when that many are unread, exactly as peekData and
    // skipData would; false, with nothing consumed, when they are not. Inline, for the
    // receive streams' fast path over a plain buffer.
    bool tryRetrieve(void* out, std::uint32_t n) {
        if (static_cast<std::int64_t>(n) > unread()) {
            return false;
        }
        std::memcpy(out, m_bytes.data() + m_readPosition, n);
        m_readPosition += static_cast<std::int32_t>(n);
        compactIfWorthwhile();
        return true;
    }

    // Appends the n bytes of one primitive exactly as appendData does. Inline, for the
    // send streams' fast path over a plain buffer.
    void appendPrimitiveBytes(const void* bytes, std::uint32_t n) {
        const std::size_t size = m_bytes.size();
        if (size + n > static_cast<std::size_t>(maxBytes)) {
            throwTooManyBytes();
        }
        const auto* first = static_cast<const std::uint8_t*>(bytes);
        m_bytes.insert(m_bytes.end(), first, first + n);
    }
    // Makes room for n more bytes at the back, so that a writer that knows how much it is
    // about to append grows the storage once rather than step by step. Content unchanged.
    void reserveForAppend(std::uint32_t n);

private:
    static constexpr std::int32_t maxBytes = std::numeric_limits<std::int32_t>::max();
    [[noreturn]] static void throwTooManyBytes();

    static constexpr std::size_t initialReserve = 512;
    static constexpr std::int32_t compactThreshold = 128;
    static constexpr std::int32_t largeRest = 64 * 1024;

    // The unread byte count without a virtual call, for the hot paths of reading.
    std::int32_t unread() const { return static_cast<std::int32_t>(m_bytes.size()) - m_readPosition; }
    void checkAvailable(std::int64_t n) const;
    // Moving the unread bytes forward costs their number; doing it only when at least as
    // many consumed bytes are dropped keeps a long series of small reads linear overall.
    // A large unread rest moves only when eight times as much lies consumed before it,
    // so reading a big buffer through moves a small part of it, while a queue that never
    // runs short still frees its consumed front.
    void compactIfWorthwhile() {
        const std::int32_t rest = unread();
        if (m_readPosition > compactThreshold && m_readPosition >= rest &&
            (rest <= largeRest || m_readPosition / 8 >= rest)) {
            compact();
        }
    }
    void compact();

    StreamBytes m_bytes;
    std::int32_t m_readPosition = 0;
    std::unique_ptr<std::vector<std::int32_t>> m_marks;
};
