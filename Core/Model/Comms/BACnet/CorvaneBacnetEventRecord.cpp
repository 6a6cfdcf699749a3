#include "Core/Model/Comms/BACnet/CorvaneBacnetEventRecord.h"

#include "Core/Model/Comms/BACnet/BacnetExceptions.h"
#include "Core/Model/Comms/BACnet/BacnetSerialization.h"
#include "Core/Model/Comms/BACnet/BacnetTag.h"
#include "Utils/Model/Streams/RecvStream.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint8_t kLengthBits = 0x07;
constexpr std::uint8_t kContextBit = 0x08;
// The one-octet tags of the fixed-size header values: application tag, length 4.
constexpr std::uint8_t kDateTagOctet = (BacnetSerialization::kDateTag << 4) | 4;
constexpr std::uint8_t kTimeTagOctet = (BacnetSerialization::kTimeTag << 4) | 4;
constexpr std::uint8_t kObjectIdTagOctet = (BacnetSerialization::kObjectIdTag << 4) | 4;
constexpr std::uint32_t kFixedValueOctets = 5;

// The data length of a one-octet application tag of that number and a length of 1 to 4,
// or 0 when the octet is anything else.
std::uint32_t shortApplicationLength(std::uint8_t octet, std::uint8_t tagNumber) {
    const std::uint32_t length = octet & kLengthBits;
    const bool matches = (octet >> 4) == tagNumber && (octet & kContextBit) == 0 && length >= 1 && length <= 4;
    return matches ? length : 0;
}

std::uint32_t bigEndian(const std::uint8_t* octets, std::uint32_t count) {
    std::uint32_t value = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        value = (value << 8) | octets[i];
    }
    return value;
}

}  // namespace

// Records come by the thousand when a log is read, and nearly every header is written in
// the same short forms: one-octet tags, unsigned and enumerated values of 1 to 4 octets.
// Those are recognised on the unread octets directly, and only the data is decoded; any
// other form takes the general decoders, which raise the exceptions the encoding calls for.
bool CorvaneBacnetEventRecordHeader::readShortForms(RecvStream& stream) {
    using namespace BacnetSerialization;
    const std::uint8_t* octets = stream.getRawDataPtr();
    const auto available = static_cast<std::uint32_t>(stream.getSize());
    if (octets == nullptr || available == 0) {
        return false;
    }
    const std::uint32_t sequenceLength = shortApplicationLength(octets[0], kUnsignedTag);
    const std::uint32_t dateTag = 1 + sequenceLength;
    const std::uint32_t eventIdTag = dateTag + 3 * kFixedValueOctets;
    // Every tag octet looked at lies before the event id's tag.
    if (sequenceLength == 0 || eventIdTag >= available || octets[dateTag] != kDateTagOctet ||
        octets[dateTag + kFixedValueOctets] != kTimeTagOctet ||
        octets[dateTag + 2 * kFixedValueOctets] != kObjectIdTagOctet) {
        return false;
    }
    const std::uint32_t eventIdLength = shortApplicationLength(octets[eventIdTag], kEnumeratedTag);
    if (eventIdLength == 0 || eventIdTag + 1 + eventIdLength > available) {
        return false;
    }
    // The integers are plain big-endian octets; dates and times go through their decoder
    // for its rules on unspecified fields.
    sequenceNumber = bigEndian(octets + 1, sequenceLength);
    sequenceNumberRead = true;
    date = decodeDateOctets(octets + dateTag + 1);
    timeOfDay = decodeTimeOctets(octets + dateTag + kFixedValueOctets + 1);
    objectId = BacnetObjectId(bigEndian(octets + dateTag + 2 * kFixedValueOctets + 1, 4));
    eventId = bigEndian(octets + eventIdTag + 1, eventIdLength);
    stream.skipData(static_cast<std::int32_t>(eventIdTag + 1 + eventIdLength));
    return true;
}

void CorvaneBacnetEventRecordHeader::read(RecvStream& stream) {
    using namespace BacnetSerialization;
    if (readShortForms(stream)) {
        return;
    }
    sequenceNumber = decodeApplicationUnsigned(stream);
    sequenceNumberRead = true;
    date = decodeApplicationDate(stream);
    timeOfDay = decodeApplicationTime(stream);
    objectId = decodeApplicationObjectId(stream);
    eventId = decodeApplicationEnumerated(stream);
}

namespace CorvaneBacnetEventValues {

namespace {

// The data octets behind a general tag; the tag has checked that they are all there.
void skipData(RecvStream& stream, const BacnetTagHeader& tag) {
    const bool valueInTag = !tag.contextSpecific && tag.tagNumber == BacnetSerialization::kBooleanTag;
    if (!valueInTag && tag.lengthValueType > 0) {
        stream.skipData(static_cast<std::int32_t>(tag.lengthValueType));
    }
}

// The numbers of the constructed values still open, innermost last. Records nest a level
// or two: those stay on the stack, so that skipping a value allocates nothing; deeper
// nesting, which only the length of the data bounds, goes on to the heap.
class OpenValues {
public:
    bool empty() const { return m_count == 0; }
    void push(std::uint8_t tagNumber) {
        if (m_count < m_shallow.size()) {
            m_shallow[m_count] = tagNumber;
        } else {
            m_deeper.push_back(tagNumber);
        }
        ++m_count;
    }
    std::uint8_t innermost() const { return m_count > m_shallow.size() ? m_deeper.back() : m_shallow[m_count - 1]; }
    void pop() {
        if (m_count > m_shallow.size()) {
            m_deeper.pop_back();
        }
        --m_count;
    }

private:
    std::array<std::uint8_t, 8> m_shallow{};
    std::vector<std::uint8_t> m_deeper;
    std::size_t m_count = 0;
};

}  // namespace

void skipValue(RecvStream& stream) {
    const BacnetTagHeader first = BacnetTag::readHeader(stream);
    switch (first.type) {
    case TagType::GeneralTag:
        skipData(stream, first);
        return;
    case TagType::ClosingTag:
        ORV_THROW(BacnetEncodingException());
    case TagType::OpeningTag:
        break;
    }
    // Each pass reads one tag, so a stream of nothing but opening tags ends in
    // RecvStreamException.
    OpenValues open;
    open.push(first.tagNumber);
    while (!open.empty()) {
        const BacnetTagHeader tag = BacnetTag::readHeader(stream);
        switch (tag.type) {
        case TagType::GeneralTag:
            skipData(stream, tag);
            break;
        case TagType::OpeningTag:
            open.push(tag.tagNumber);
            break;
        case TagType::ClosingTag:
            if (tag.tagNumber != open.innermost()) {
                ORV_THROW(BacnetEncodingException());
            }
            open.pop();
            break;
        }
    }
}

}  // namespace CorvaneBacnetEventValues
