#pragma once

#include "Utils/Model/Streams/BufferedStream.h"
#include "Utils/Model/Streams/DelegateStream.h"

#include <bit>

class InternationalString;
class SendStream;

// A stream for reading values in the system's byte layout (see SendStream). Every
// primitive read goes through retrieveData and every string read through
// retrieveString or retrieveWideChars, so that a subclass can change the byte order or
// the failure rule in one place. Reading past the end raises RecvStreamException; a
// failed primitive read consumes nothing. By default it owns a fresh BufferedStream.
class RecvStream : public DelegateStream {
public:
    RecvStream();
    // Owns a new buffer holding a copy of the next n unread bytes of other (all when -1).
    RecvStream(const SendStream& other, std::int32_t n);
    explicit RecvStream(const StreamBytes& bytes);
    RecvStream(VStream* delegate, bool owns);
    explicit RecvStream(std::unique_ptr<VStream> delegate);
    ~RecvStream() override;

    // A new stream with a buffer of its own holding a copy of the next n unread bytes
    // (all when -1); this stream is unchanged.
    virtual std::unique_ptr<RecvStream> clone(std::int32_t n) const;
    // An unsigned 16-bit byte count, then that many bytes (or all that remain when fewer
    // do), each byte before the first zero byte becoming one unit of the same value.
    virtual void readAString(InternationalString& text);
    // The narrow form for exactly n bytes (or all that remain), with no count.
    virtual void readAStringData(InternationalString& text, std::uint16_t n);
    // An unsigned 16-bit unit count, then that many UTF-16 units. When the units are not
    // all there it raises with the count unread too.
    virtual void readWString(InternationalString& text);
    // Exactly n units, no count; the text is the units before the first zero unit.
    virtual void readWStringData(InternationalString& text, std::uint16_t n);

    // Runs readValues, which reads several values, as one read: when it raises, the stream
    // is back where it stood, so that a failed read of several values consumes nothing either.
    template <class ReadValues>
    void readAllOrNothing(ReadValues&& readValues) {
        lock();
        try {
            readValues();
        } catch (...) {
            clearLock();
            throw;
        }
        // Drops the mark and keeps what was read.
        skipData(clearLock());
    }

    RecvStream& operator>>(bool& value);
    RecvStream& operator>>(char& value) { return readPrimitive(value); }
    RecvStream& operator>>(signed char& value) { return readPrimitive(value); }
    RecvStream& operator>>(unsigned char& value) { return readPrimitive(value); }
    RecvStream& operator>>(short& value) { return readPrimitive(value); }
    RecvStream& operator>>(unsigned short& value) { return readPrimitive(value); }
    RecvStream& operator>>(int& value) { return readPrimitive(value); }
    RecvStream& operator>>(unsigned int& value) { return readPrimitive(value); }
    RecvStream& operator>>(long& value) { return readPrimitive(value); }
    RecvStream& operator>>(unsigned long& value) { return readPrimitive(value); }
    RecvStream& operator>>(long long& value) { return readPrimitive(value); }
    RecvStream& operator>>(unsigned long long& value) { return readPrimitive(value); }
    RecvStream& operator>>(float& value) { return readPrimitive(value); }
    RecvStream& operator>>(double& value) { return readPrimitive(value); }
    RecvStream& operator>>(char16_t& value) { return readPrimitive(value); }
    // A wide character comes off the wire as one 16-bit unit.
    RecvStream& operator>>(wchar_t& value);
    RecvStream& operator>>(InternationalString& text);

    // Copies and consumes the next n bytes, straight from a plain buffer when neither this
    // stream nor its buffer changes a slot (see readPrimitive); as VStream's otherwise.
    void retrieveData(void* out, std::uint32_t n) override;

protected:
    // Takes min(n, getSize()) bytes and converts them as the narrow form says.
    virtual void retrieveString(InternationalString& text, std::uint16_t n);
    // Takes exactly n UTF-16 units.
    virtual void retrieveWideChars(char16_t* out, std::uint16_t n);

private:
    template <class T>
    RecvStream& readPrimitive(T& value) {
        // Reading many small values is the hot path of every message packer: when neither
        // this stream nor its buffer changes a slot, the value comes straight from the
        // buffer, with the same checks; everything else goes through retrieveData.
        BufferedStream* buffer = directBuffer();
        if (buffer == nullptr || !buffer->tryRetrieve(&value, sizeof(T))) {
            retrieveData(&value, sizeof(T));
        }
        return *this;
    }
    BufferedStream* directBuffer() {
        if (m_isPlainRecvStream < 0) {
            // Decided at the first read: a constructor cannot see the final class yet.
            m_isPlainRecvStream = isPlainRecvStream() ? 1 : 0;
        }
        return m_isPlainRecvStream == 1 ? plainBufferDelegate() : nullptr;
    }
    bool isPlainRecvStream() const;

    std::int8_t m_isPlainRecvStream = -1;
};

// The free operators of the wire structures and the value types belong to the stream's
// interface; they need only forward declarations.
#include "Utils/Model/Streams/ValueTypeStreams.h"
#include "Utils/Model/Streams/WireStructs.h"
