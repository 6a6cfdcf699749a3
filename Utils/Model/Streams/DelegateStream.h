#pragma once

#include "Utils/Model/Streams/VStream.h"

class BufferedStream;

// A stream that forwards every operation to another stream, its delegate, which it may
// own. The operations that combine streams are implemented here in terms of this
// stream's own slots, so that a subclass's overrides apply to them.
class DelegateStream : public VStream {
public:
    DelegateStream(const DelegateStream&) = delete;
    DelegateStream& operator=(const DelegateStream&) = delete;
    ~DelegateStream() override;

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

    // Replaces the delegate (which must not be null); an owned old delegate is deleted.
    virtual void changeDelegate(VStream* delegate, bool owns);
    void changeDelegate(std::unique_ptr<VStream> delegate);

protected:
    DelegateStream(VStream* delegate, bool owns);
    explicit DelegateStream(std::unique_ptr<VStream> delegate);

    VStream& delegate() { return *m_delegate; }
    const VStream& delegate() const { return *m_delegate; }

    // The delegate when it is a plain BufferedStream (no subclass), else null: reading
    // straight from it then gives what its slots would give.
    BufferedStream* plainBufferDelegate() const { return m_plainBuffer; }

private:
    VStream* m_delegate = nullptr;
    BufferedStream* m_plainBuffer = nullptr;
    // Set when this stream owns its delegate; then it points at the same object.
    std::unique_ptr<VStream> m_ownedDelegate;
};
