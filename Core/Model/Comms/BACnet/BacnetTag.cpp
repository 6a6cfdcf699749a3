#include "Core/Model/Comms/BACnet/BacnetTag.h"

#include "Core/Model/Comms/BACnet/BacnetExceptions.h"
#include "Core/Model/Comms/BACnet/BacnetOctets.h"
#include "Utils/Model/Base/VAssert.h"

namespace {

constexpr std::uint8_t kReservedTagNumber = 0xFF;
constexpr std::uint8_t kLargestShortLength = 4;
constexpr std::uint8_t kTwoOctetLength = 0xFE;
constexpr std::uint8_t kFourOctetLength = 0xFF;
constexpr std::uint32_t kLargestOneOctetLength = 253;

}  // namespace

std::shared_ptr<BacnetTag> BacnetTag::createTag(RecvStream& stream) {
    std::uint8_t firstOctet = 0;
    stream.peekData(&firstOctet, 1);
    std::shared_ptr<BacnetTag> tag;
    switch (firstOctet & kLowNibble) {
    case kOpeningLowNibble:
        tag.reset(new BacnetOpeningTag(0));
        break;
    case kClosingLowNibble:
        tag.reset(new BacnetClosingTag(0));
        break;
    default:
        tag.reset(new BacnetGeneralTag());
        break;
    }
    tag->deserialize(stream);
    return tag;
}

std::shared_ptr<BacnetTag> BacnetTag::peekTag(RecvStream& stream) {
    stream.lock();
    try {
        std::shared_ptr<BacnetTag> tag = createTag(stream);
        stream.clearLock();
        return tag;
    } catch (...) {
        stream.clearLock();
        throw;
    }
}

BacnetTagHeader BacnetTag::readHeaderOfAnyForm(RecvStream& stream) {
    std::uint8_t firstOctet = 0;
    stream.peekData(&firstOctet, 1);
    // The same readers as createTag's, on the stack.
    switch (firstOctet & kLowNibble) {
    case kOpeningLowNibble: {
        BacnetOpeningTag tag(0);
        tag.deserialize(stream);
        return {TagType::OpeningTag, tag.getTagNumber(), true, 0};
    }
    case kClosingLowNibble: {
        BacnetClosingTag tag(0);
        tag.deserialize(stream);
        return {TagType::ClosingTag, tag.getTagNumber(), true, 0};
    }
    default: {
        BacnetGeneralTag tag;
        tag.deserialize(stream);
        return {TagType::GeneralTag, tag.getTagNumber(), tag.isContextSpecific(), tag.getDataLength()};
    }
    }
}

BacnetTagHeader BacnetTag::peekHeaderOfAnyForm(RecvStream& stream) {
    stream.lock();
    try {
        const BacnetTagHeader header = readHeaderOfAnyForm(stream);
        stream.clearLock();
        return header;
    } catch (...) {
        stream.clearLock();
        throw;
    }
}

void BacnetTag::readTagNumber(std::uint8_t firstOctet, RecvStream& stream) {
    if ((firstOctet & kExtendedNumber) == kExtendedNumber) {
        m_tagNumber = BacnetOctets::readOctet(stream);
        // 255 is reserved: no value can carry it, and no writer could write it back.
        if (m_tagNumber == kReservedTagNumber) {
            ORV_THROW(BacnetEncodingException());
        }
    } else {
        m_tagNumber = static_cast<std::uint8_t>(firstOctet >> 4);
    }
}

void BacnetTag::writeFirstOctets(SendStream& stream, std::uint8_t lowNibble) const {
    const bool extendedNumber = m_tagNumber > kLargestShortTagNumber;
    const std::uint8_t high = extendedNumber ? kExtendedNumber : static_cast<std::uint8_t>(m_tagNumber << 4);
    stream << static_cast<std::uint8_t>(high | lowNibble);
    if (extendedNumber) {
        stream << m_tagNumber;
    }
}

void BacnetGeneralTag::serialize(SendStream& stream) const {
    const bool extendedLength = m_lengthValueType > kLargestShortLength;
    const auto lowBits = static_cast<std::uint8_t>(extendedLength ? kExtendedLength : m_lengthValueType);
    writeFirstOctets(stream, static_cast<std::uint8_t>((m_contextSpecific ? ContextSpecificCode : 0) | lowBits));
    if (!extendedLength) {
        return;
    }
    if (m_lengthValueType <= kLargestOneOctetLength) {
        stream << static_cast<std::uint8_t>(m_lengthValueType);
    } else if (m_lengthValueType <= 0xFFFF) {
        stream << kTwoOctetLength;
        BacnetOctets::appendBigEndian(stream, m_lengthValueType, 2);
    } else {
        stream << kFourOctetLength;
        BacnetOctets::appendBigEndian(stream, m_lengthValueType, 4);
    }
}

std::uint32_t BacnetGeneralTag::readExtendedLength(RecvStream& stream) {
    const std::uint8_t octet = BacnetOctets::readOctet(stream);
    if (octet == kFourOctetLength) {
        return static_cast<std::uint32_t>(BacnetOctets::readBigEndian(stream, 4));
    }
    if (octet == kTwoOctetLength) {
        return static_cast<std::uint32_t>(BacnetOctets::readBigEndian(stream, 2));
    }
    return octet;
}

void BacnetGeneralTag::deserialize(RecvStream& stream) {
    const std::uint8_t firstOctet = BacnetOctets::readOctet(stream);
    m_contextSpecific = (firstOctet & ContextSpecificCode) != 0;
    readTagNumber(firstOctet, stream);
    const std::uint8_t lowBits = firstOctet & kLengthValueTypeBits;
    m_lengthValueType = lowBits == kExtendedLength ? readExtendedLength(stream) : lowBits;
    // A length is taken on trust by every reader of the data behind the tag (an octet
    // string sizes its buffer by it), so one that claims more than arrived is refused
    // here. An application boolean's tag holds its value, not a length.
    const bool holdsValue = !m_contextSpecific && m_tagNumber == kApplicationBooleanTag;
    if (!holdsValue && m_lengthValueType > static_cast<std::uint32_t>(stream.getSize())) {
        ORV_THROW(BacnetEncodingException());
    }
}

void BacnetOpeningTag::serialize(SendStream& stream) const {
    writeFirstOctets(stream, kOpeningLowNibble);
}

void BacnetOpeningTag::deserialize(RecvStream& stream) {
    const std::uint8_t firstOctet = BacnetOctets::readOctet(stream);
    if ((firstOctet & kLowNibble) != kOpeningLowNibble) {
        VAssertDoAssertion(u"BacnetOpeningTag::deserialize", __LINE__,
                           "(tag & 0x0F) == (OpeningTagCode | ContextSpecificCode)");
    }
    readTagNumber(firstOctet, stream);
}

void BacnetClosingTag::serialize(SendStream& stream) const {
    writeFirstOctets(stream, kClosingLowNibble);
}

void BacnetClosingTag::deserialize(RecvStream& stream) {
    const std::uint8_t firstOctet = BacnetOctets::readOctet(stream);
    if ((firstOctet & kLowNibble) != kClosingLowNibble) {
        VAssertDoAssertion(u"BacnetClosingTag::deserialize", __LINE__,
                           "(tag & 0x0F) == (ClosingTagCode | ContextSpecificCode)");
    }
    readTagNumber(firstOctet, stream);
}
