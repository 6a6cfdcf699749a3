// The data octets of the string kinds: octet strings, character strings and bit strings.
#include "Core/Model/Comms/BACnet/BacnetExceptions.h"
#include "Core/Model/Comms/BACnet/BacnetOctets.h"
#include "Core/Model/Comms/BACnet/BacnetSerialization.h"

#include <algorithm>

namespace BacnetSerialization {

namespace {

constexpr std::uint32_t kBitsPerOctet = 8;
constexpr std::uint8_t kLargestUnusedBits = 7;

[[noreturn]] void refuse() {
    ORV_THROW(BacnetEncodingException());
}

// A length from a tag that the stream cannot back is refused before anything is read or
// sized by it.
void requireAvailable(const RecvStream& stream, std::uint32_t length) {
    if (length > static_cast<std::uint32_t>(stream.getSize())) {
        refuse();
    }
}

// Character set 0 is ASCII proper: a unit of 128 or more would reach the peer as some
// code page's character, which it cannot know.
bool isSevenBitText(const InternationalString& text) {
    return std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit < 0x80; });
}

StreamBytes takeOctets(RecvStream& stream, std::uint32_t count) {
    if (count == 0) {
        return {};
    }
    return *stream.getData(static_cast<std::int32_t>(count), true);
}

}  // namespace

void encodeOctetString(SendStream& stream, const std::vector<std::uint8_t>& value) {
    stream.appendData(value);
}

std::vector<std::uint8_t> decodeOctetString(RecvStream& stream, std::uint32_t length) {
    requireAvailable(stream, length);
    return takeOctets(stream, length);
}

std::uint32_t characterStringLength(const InternationalString& text, std::uint8_t characterSet) {
    std::size_t dataOctets = 0;
    if (characterSet == kCharacterSetAnsi) {
        if (!isSevenBitText(text)) {
            refuse();
        }
        dataOctets = text.size();
    } else if (characterSet == kCharacterSetUcs2) {
        dataOctets = 2 * text.size();
    } else {
        refuse();
    }
    // A reader hands the count of characters on as 16 bits; a longer text could not be
    // read back.
    if (dataOctets > kMaxCharacterStringOctets) {
        refuse();
    }
    return static_cast<std::uint32_t>(1 + dataOctets);
}

void encodeCharacterString(SendStream& stream, const InternationalString& text, std::uint8_t characterSet) {
    // Checked in full before the first octet, so that a refused text leaves no half value.
    StreamBytes octets;
    octets.reserve(characterStringLength(text, characterSet));
    octets.push_back(characterSet);
    for (const char16_t unit : text) {
        if (characterSet == kCharacterSetUcs2) {
            octets.push_back(static_cast<std::uint8_t>(unit >> 8));
        }
        octets.push_back(static_cast<std::uint8_t>(unit));
    }
    stream.appendData(octets);
}

InternationalString decodeCharacterString(RecvStream& stream, std::uint32_t length) {
    // Without its character-set octet the value is no character string at all.
    if (length == 0) {
        refuse();
    }
    requireAvailable(stream, length);
    const std::uint32_t count = length - 1;
    if (count > kMaxCharacterStringOctets) {
        refuse();
    }
    const std::uint8_t characterSet = BacnetOctets::readOctet(stream);
    InternationalString text;
    if (characterSet == kCharacterSetAnsi) {
        stream.readAStringData(text, static_cast<std::uint16_t>(count));
    } else if (characterSet == kCharacterSetUcs2) {
        // Half a character would leave an octet behind for the next value to misread.
        if (count % 2 != 0) {
            refuse();
        }
        const StreamBytes octets = takeOctets(stream, count);
        for (std::size_t i = 0; i < octets.size(); i += 2) {
            const auto unit = static_cast<char16_t>((octets[i] << 8) | octets[i + 1]);
            if (unit == u'\0') {
                break;
            }
            text.push_back(unit);
        }
    } else {
        refuse();
    }
    return text;
}

std::uint32_t bitStringLength(const std::vector<bool>& bits) {
    if (bits.empty()) {
        return 1;
    }
    const std::size_t dataOctets = (bits.size() - 1) / kBitsPerOctet + 1;
    if (dataOctets > kMaxBitStringOctets) {
        refuse();
    }
    return static_cast<std::uint32_t>(1 + dataOctets);
}

void encodeBitstring(SendStream& stream, const std::vector<bool>& bits) {
    const std::uint32_t dataOctets = bitStringLength(bits) - 1;
    StreamBytes octets(1 + dataOctets, 0);
    octets[0] = static_cast<std::uint8_t>(kBitsPerOctet * dataOctets - bits.size());
    for (std::size_t i = 0; i < bits.size(); ++i) {
        if (bits[i]) {
            octets[1 + i / kBitsPerOctet] |= static_cast<std::uint8_t>(0x80U >> (i % kBitsPerOctet));
        }
    }
    stream.appendData(octets);
}

std::vector<bool> decodeBitString(RecvStream& stream, std::uint32_t length) {
    if (length == 0) {
        return {};
    }
    requireAvailable(stream, length);
    const std::uint32_t dataOctets = length - 1;
    if (dataOctets > kMaxBitStringOctets) {
        refuse();
    }
    const std::uint8_t unusedBits = BacnetOctets::readOctet(stream);
    // More unused bits than an octet has, or unused bits with no octet to hold them,
    // would make the bit count meaningless (or negative).
    if (unusedBits > kLargestUnusedBits || (dataOctets == 0 && unusedBits != 0)) {
        refuse();
    }
    const StreamBytes octets = takeOctets(stream, dataOctets);
    const std::size_t bitCount = kBitsPerOctet * dataOctets - unusedBits;
    std::vector<bool> bits;
    bits.reserve(bitCount);
    for (std::size_t i = 0; i < bitCount; ++i) {
        bits.push_back((octets[i / kBitsPerOctet] & (0x80U >> (i % kBitsPerOctet))) != 0);
    }
    return bits;
}

}  // namespace BacnetSerialization
