#pragma once

#include <cstdint>

class SendStream;
class RecvStream;

// A device serial number held as one 32-bit integer. Byte arrays hold it big-endian (the
// last byte least significant); the stream form holds the getStreamSize() low-order
// bytes little-endian, and a derived serial number may narrow that width.
class SerialNumber {
public:
    SerialNumber(std::int32_t value = 0) : m_serialNumber(value) {}  // NOLINT(google-explicit-constructor)
    // Reads 1 to 4 bytes big-endian; other counts are reported (none read gives 0).
    SerialNumber(const unsigned char* bytes, std::int32_t count) : m_serialNumber(fromByteArray(bytes, count)) {}
    SerialNumber(const SerialNumber&) = default;
    SerialNumber(SerialNumber&&) = default;
    SerialNumber& operator=(const SerialNumber&) = default;
    SerialNumber& operator=(SerialNumber&&) = default;
    virtual ~SerialNumber() = default;
    SerialNumber& operator=(std::int32_t value) {
        m_serialNumber = value;
        return *this;
    }

    operator std::int32_t() const { return m_serialNumber; }  // NOLINT(google-explicit-constructor)
    bool isValid() const { return m_serialNumber != 0; }

    void setFromByteArray(const unsigned char* bytes, std::int32_t count) {
        m_serialNumber = fromByteArray(bytes, count);
    }
    // Writes the `count` (1 to 4) low-order bytes big-endian: buffer[count - 1] is the
    // least significant. Other counts are reported and write at most 4 bytes.
    void convertToByteArray(unsigned char* buffer, std::int32_t count) const;

    // The width of the stream form in bytes (1 to 4).
    virtual std::int32_t getStreamSize() const { return 4; }

protected:
    static std::int32_t fromByteArray(const unsigned char* bytes, std::int32_t count);

private:
    friend SendStream& operator<<(SendStream& stream, const SerialNumber& value);
    friend RecvStream& operator>>(RecvStream& stream, SerialNumber& value);

    std::int32_t m_serialNumber;
};

SendStream& operator<<(SendStream& stream, const SerialNumber& value);
// Replaces the getStreamSize() low-order bytes of the value; the higher bytes stay.
RecvStream& operator>>(RecvStream& stream, SerialNumber& value);
