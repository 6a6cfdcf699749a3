#pragma once

#include "Utils/Model/Streams/BufferedStream.h"
#include "Utils/Model/Streams/DelegateStream.h"

#include <bit>
#include <string>

class InternationalString;
class RecvStream;

static_assert(std::endian::native == std::endian::little,
              "the stream layout is little-endian and primitives are written as they lie in memory");

// A stream for writing values in the system's byte layout: raw, little-endian, no tags,
// no gaps. Every primitive goes through appendPrimitive, so that a subclass can change
// the byte order of every value in one place. By default it owns a fresh BufferedStream.
class SendStream : public DelegateStream {
public:
    SendStream();
    // Owns a new buffer holding a copy of the next n unread bytes of other (all when -1).
    SendStream(const RecvStream& other, std::int32_t n);
    SendStream(VStream* delegate, bool owns);
    explicit SendStream(std::unique_ptr<VStream> delegate);
    ~SendStream() override;

    // A new, empty stream of the same kind with a buffer of its own; no bytes are copied.
    virtual std::unique_ptr<SendStream> clone() const;
    // An unsigned 16-bit byte count, then the text in the current code page when every
    // unit is below 256, else its UTF-16 units little-endian. A text longer than the
    // count can say is cut to 65535 bytes (whole units).
    virtual void writeAString(const InternationalString& text);
    // An unsigned 16-bit unit count, then that many units; a longer text is cut to
    // 65535 units, never between the halves of a surrogate pair.
    virtual void writeWString(const InternationalString& text);
    // Exactly n units: the first min(n, length) units of the text, then zero units.
    virtual void writeWStringData(const InternationalString& text, std::uint16_t n);
    // Appends size bytes of the value as they lie in memory.
    virtual void appendPrimitive(const void* value, std::int32_t size);

    SendStream& operator<<(bool value);
    SendStream& operator<<(char value) { return writePrimitive(value); }
    SendStream& operator<<(signed char value) { return writePrimitive(value); }
    SendStream& operator<<(unsigned char value) { return writePrimitive(value); }
    SendStream& operator<<(short value) { return writePrimitive(value); }
    SendStream& operator<<(unsigned short value) { return writePrimitive(value); }
    SendStream& operator<<(int value) { return writePrimitive(value); }
    SendStream& operator<<(unsigned int value) { return writePrimitive(value); }
    SendStream& operator<<(long value) { return writePrimitive(value); }
    SendStream& operator<<(unsigned long value) { return writePrimitive(value); }
    SendStream& operator<<(long long value) { return writePrimitive(value); }
    SendStream& operator<<(unsigned long long value) { return writePrimitive(value); }
    SendStream& operator<<(float value) { return writePrimitive(value); }
    SendStream& operator<<(double value) { return writePrimitive(value); }
    // One UTF-16 code unit.
    SendStream& operator<<(char16_t value) { return writePrimitive(static_cast<std::uint16_t>(value)); }
    // A wide character goes on the wire as one 16-bit unit.
    SendStream& operator<<(wchar_t value) { return writePrimitive(static_cast<std::uint16_t>(value)); }
    SendStream& operator<<(const InternationalString& text);
    // A text literal is a wide string, never a pointer taken as a bool.
    SendStream& operator<<(const char16_t* text);
    SendStream& operator<<(const char* text) = delete;
    SendStream& operator<<(const void* pointer) = delete;
    // The other stream's unread bytes; the other stream is unchanged.
    SendStream& operator<<(const VStream& other);

    // Appends all unread bytes to out and consumes them; nothing when there are none.
    void flushTo(StreamBytes& out);
    // Appends one character per unread byte (the byte's value); the stream is unchanged.
    void getDataAsString(std::u16string& out) const;

private:
    static constexpr std::size_t maxCount = 0xFFFF;

    // How many leading units of text fit in limit units without splitting a pair.
    static std::size_t fittingUnits(const InternationalString& text, std::size_t limit);

    template <class T>
    SendStream& writePrimitive(T value) {
        // Writing many small values is the hot path of every message packer: when neither
        // this stream nor its buffer changes a slot, the value goes straight into the
        // buffer, with the same checks; everything else goes through appendPrimitive.
        if (BufferedStream* buffer = directBuffer()) {
            buffer->appendPrimitiveBytes(&value, static_cast<std::uint32_t>(sizeof(T)));
        } else {
            appendPrimitive(&value, static_cast<std::int32_t>(sizeof(T)));
        }
        return *this;
    }
    BufferedStream* directBuffer() {
        if (m_isPlainSendStream < 0) {
            // Decided at the first write: a constructor cannot see the final class yet.
            m_isPlainSendStream = isPlainSendStream() ? 1 : 0;
        }
        return m_isPlainSendStream == 1 ? plainBufferDelegate() : nullptr;
    }
    bool isPlainSendStream() const;

    std::int8_t m_isPlainSendStream = -1;
};

// The free operators of the wire structures and the value types belong to the stream's
// interface; they need only forward declarations.
#include "Utils/Model/Streams/ValueTypeStreams.h"
#include "Utils/Model/Streams/WireStructs.h"
