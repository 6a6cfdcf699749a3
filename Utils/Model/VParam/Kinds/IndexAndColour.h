#pragma once

#include <cstdint>

class SendStream;
class RecvStream;

// A 16-bit index with a 32-bit colour value, as lists of location colours keep them.
// Stream form: the index (16 bits), then the colour (32 bits), little-endian.
class IndexAndColour {
public:
    IndexAndColour() = default;
    IndexAndColour(std::uint16_t index, std::uint32_t colour) : m_index(index), m_colour(colour) {}

    std::uint16_t getIndex() const { return m_index; }
    std::uint32_t getColour() const { return m_colour; }

    bool operator==(const IndexAndColour& other) const = default;

private:
    std::uint16_t m_index = 0;
    std::uint32_t m_colour = 0;
};

SendStream& operator<<(SendStream& stream, const IndexAndColour& value);
RecvStream& operator>>(RecvStream& stream, IndexAndColour& value);
