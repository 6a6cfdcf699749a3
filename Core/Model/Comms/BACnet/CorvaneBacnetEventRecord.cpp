#include "Core/Model/Comms/BACnet/CorvaneBacnetEventRecord.h"

#include "Core/Model/Comms/BACnet/BacnetExceptions.h"
#include "Core/Model/Comms/BACnet/BacnetSerialization.h"
#include "Core/Model/Comms/BACnet/BacnetTag.h"
#include "Utils/Model/Streams/RecvStream.h"

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint8_t kLengthBits = 0x07;
constexpr std::uint8_t kContextBit = 0x08;
constexpr std::uint8_t kExtendedNumberNibble = 0x0F;
constexpr std::uint8_t kExtendedLength = 5;
constexpr std::uint8_t kOpeningLowNibble = BacnetTag::OpeningTagCode | BacnetTag::ContextSpecificCode;
constexpr std::uint8_t kClosingLowNibble = BacnetTag::ClosingTagCode | BacnetTag::ContextSpecificCode;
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
    objectId = BacnetObjectId(bigEndian(octets + dateTag + 2 * kFixedValueOctets + 1, 4));
    eventId = bigEndian(octets + eventIdTag + 1, eventIdLength);
    stream.skipData(static_cast<std::int32_t>(dateTag + 1));
    date = decodeDate(stream);
    stream.skipData(1);
    timeOfDay = decodeTime(stream);
    stream.skipData(static_cast<std::int32_t>(kFixedValueOctets + 1 + eventIdLength));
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

}  // namespace

BacnetTagHeader peekTag(RecvStream& stream) {
    const std::uint8_t* octets = stream.getRawDataPtr();
    const std::int32_t available = stream.getSize();
    if (octets != nullptr && available > 0) {
        const std::uint8_t first = octets[0];
        const auto number = static_cast<std::uint8_t>(first >> 4);
        const std::uint8_t lowNibble = first & 0x0F;
        const std::uint8_t length = first & kLengthBits;
        if (number != kExtendedNumberNibble && length != kExtendedLength) {
            if (lowNibble == kOpeningLowNibble) {
                return {TagType::OpeningTag, number, true, 0};
            }
            if (lowNibble == kClosingLowNibble) {
                return {TagType::ClosingTag, number, true, 0};
            }
            const bool contextSpecific = (first & kContextBit) != 0;
            const bool valueInTag = !contextSpecific && number == BacnetSerialization::kBooleanTag;
            if (valueInTag || length < available) {
                return {TagType::GeneralTag, number, contextSpecific, length};
            }
        }
    }
    // Extended forms, and a length beyond the data, which the tag reader refuses.
    return BacnetTag::peekHeader(stream);
}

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
    // The numbers of the constructed values still open, innermost last. Each pass reads
    // one tag, so a stream of nothing but opening tags ends in RecvStreamException.
    std::vector<std::uint8_t> open{first.tagNumber};
    while (!open.empty()) {
        const BacnetTagHeader tag = BacnetTag::readHeader(stream);
        switch (tag.type) {
        case TagType::GeneralTag:
            skipData(stream, tag);
            break;
        case TagType::OpeningTag:
            open.push_back(tag.tagNumber);
            break;
        case TagType::ClosingTag:
            if (tag.tagNumber != open.back()) {
                ORV_THROW(BacnetEncodingException());
            }
            open.pop_back();
            break;
        }
    }
}

}  // namespace CorvaneBacnetEventValues
