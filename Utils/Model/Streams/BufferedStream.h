#pragma once

#include "Utils/Model/Streams/VStream.h"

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

private:
    static constexpr std::size_t initialReserve = 512;
    static constexpr std::int32_t compactThreshold = 128;

    void checkAvailable(std::int64_t n) const;
    void compactIfWorthwhile();

    StreamBytes m_bytes;
    std::int32_t m_readPosition = 0;
    std::unique_ptr<std::vector<std::int32_t>> m_marks;
};
