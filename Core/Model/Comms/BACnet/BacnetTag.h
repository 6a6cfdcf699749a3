#pragma once

#include "Utils/Model/Base/PooledObject.h"
#include "Utils/Model/Streams/RecvStream.h"

#include <cstdint>
#include <memory>

class SendStream;

enum class TagType { OpeningTag = 0, ClosingTag = 1, GeneralTag = 2 };

// What a tag says, as a plain value: enough for a reader that only checks a tag and reads
// the data behind it, without making a tag object.
struct BacnetTagHeader {
    TagType type = TagType::GeneralTag;
    std::uint8_t tagNumber = 0;
    bool contextSpecific = false;
    // The data length, the value of an application boolean; 0 for opening and closing tags.
    std::uint32_t lengthValueType = 0;
};

// The tag in front of every BACnet value: its number, its class (application or context
// specific) and, for a general tag, the length of the data that follows. Tags read from a
// stream are handed out shared; the reader asks the tag what it is and reads the data
// itself. Tags are small and many, so they come from the pooled allocator.
class BacnetTag : public PooledObject {
public:
    // Bits of the first octet.
    static constexpr std::uint8_t ContextSpecificCode = 0x08;
    static constexpr std::uint8_t OpeningTagCode = 0x06;
    static constexpr std::uint8_t ClosingTagCode = 0x07;
    // Tag numbers above this take an octet of their own after the first.
    static constexpr std::uint8_t kLargestShortTagNumber = 14;

    BacnetTag(const BacnetTag&) = delete;
    BacnetTag& operator=(const BacnetTag&) = delete;
    ~BacnetTag() override = default;

    // Reads the tag at the front of the stream and consumes it. Raises
    // BacnetEncodingException when a general tag announces more data than the stream
    // holds or the tag number is the reserved 255, and RecvStreamException when the tag
    // itself is cut short.
    static std::shared_ptr<BacnetTag> createTag(RecvStream& stream);
    // The same, leaving the stream where it was, also when reading fails.
    static std::shared_ptr<BacnetTag> peekTag(RecvStream& stream);
    // createTag and peekTag as plain values, with the same checks. Inline, for the one-octet
    // tags that nearly every value has: readers that look at thousands of tags then keep
    // the header in registers.
    static BacnetTagHeader readHeader(RecvStream& stream) {
        BacnetTagHeader header;
        if (decodeOneOctetTag(stream, header)) {
            stream.skipData(1);
            return header;
        }
        return readHeaderOfAnyForm(stream);
    }
    static BacnetTagHeader peekHeader(RecvStream& stream) {
        BacnetTagHeader header;
        if (decodeOneOctetTag(stream, header)) {
            return header;
        }
        return peekHeaderOfAnyForm(stream);
    }

    std::uint8_t getTagNumber() const { return m_tagNumber; }
    virtual bool isContextSpecific() const { return true; }
    virtual std::uint32_t getDataLength() const { return 0; }
    virtual TagType getTagType() const = 0;

    virtual void serialize(SendStream& stream) const = 0;

protected:
    explicit BacnetTag(std::uint8_t tagNumber) : m_tagNumber(tagNumber) {}

    static constexpr std::uint8_t kLowNibble = 0x0F;
    static constexpr std::uint8_t kLengthValueTypeBits = 0x07;
    static constexpr std::uint8_t kExtendedNumber = 0xF0;
    // Length/value/type 5: the length follows.
    static constexpr std::uint8_t kExtendedLength = 5;
    static constexpr std::uint8_t kOpeningLowNibble = OpeningTagCode | ContextSpecificCode;
    static constexpr std::uint8_t kClosingLowNibble = ClosingTagCode | ContextSpecificCode;
    // The application tag number of booleans, whose tag carries the value, not a length.
    static constexpr std::uint8_t kBooleanTagNumber = 1;

    // A tag of one octet (a tag number below 15 and a length below 5) decoded on the
    // unread octets themselves; false, with the header untouched, for the extended forms
    // and for a length beyond the data, which the general reader decodes and refuses with
    // the exception and the stream position it always gave.
    static bool decodeOneOctetTag(const RecvStream& stream, BacnetTagHeader& header) {
        const std::uint8_t* octets = stream.getRawDataPtr();
        if (octets == nullptr) {
            return false;
        }
        const std::int32_t available = stream.getSize();
        if (available <= 0) {
            return false;
        }
        const std::uint8_t first = octets[0];
        const auto number = static_cast<std::uint8_t>(first >> 4);
        const std::uint8_t lowBits = first & kLengthValueTypeBits;
        if ((first & kExtendedNumber) == kExtendedNumber || lowBits == kExtendedLength) {
            return false;
        }
        switch (first & kLowNibble) {
        case kOpeningLowNibble:
            header = {TagType::OpeningTag, number, true, 0};
            return true;
        case kClosingLowNibble:
            header = {TagType::ClosingTag, number, true, 0};
            return true;
        default:
            break;
        }
        const bool contextSpecific = (first & ContextSpecificCode) != 0;
        const bool holdsValue = !contextSpecific && number == kBooleanTagNumber;
        if (!holdsValue && lowBits > available - 1) {
            return false;
        }
        header = {TagType::GeneralTag, number, contextSpecific, lowBits};
        return true;
    }
    // readHeader and peekHeader for a tag of any form, through the tag readers.
    static BacnetTagHeader readHeaderOfAnyForm(RecvStream& stream);
    static BacnetTagHeader peekHeaderOfAnyForm(RecvStream& stream);

    virtual void deserialize(RecvStream& stream) = 0;
    // The octets that a tag number needs: the first octet's high nibble, and the
    // extended number octet when it does not fit there.
    void readTagNumber(std::uint8_t firstOctet, RecvStream& stream);
    void writeFirstOctets(SendStream& stream, std::uint8_t lowNibble) const;

    std::uint8_t m_tagNumber;
};

// A tag with data behind it: an application tag of one of the primitive kinds or a
// context tag of a value. For an application-tagged boolean the length is the value.
class BacnetGeneralTag final : public BacnetTag {
public:
    BacnetGeneralTag(std::uint8_t tagNumber, bool contextSpecific, std::uint32_t lengthValueType)
        : BacnetTag(tagNumber), m_contextSpecific(contextSpecific), m_lengthValueType(lengthValueType) {}

    bool isContextSpecific() const override { return m_contextSpecific; }
    std::uint32_t getDataLength() const override { return m_lengthValueType; }
    TagType getTagType() const override { return TagType::GeneralTag; }
    void serialize(SendStream& stream) const override;

    static constexpr std::uint8_t kApplicationBooleanTag = kBooleanTagNumber;

private:
    friend class BacnetTag;
    BacnetGeneralTag() : BacnetTag(0) {}
    void deserialize(RecvStream& stream) override;
    std::uint32_t readExtendedLength(RecvStream& stream);

    bool m_contextSpecific = false;
    std::uint32_t m_lengthValueType = 0;
};

// Opens a constructed value (a list, a property value); always context specific.
class BacnetOpeningTag final : public BacnetTag {
public:
    explicit BacnetOpeningTag(std::uint8_t tagNumber) : BacnetTag(tagNumber) {}
    TagType getTagType() const override { return TagType::OpeningTag; }
    void serialize(SendStream& stream) const override;

private:
    void deserialize(RecvStream& stream) override;
    friend class BacnetTag;
};

// Closes the constructed value that the opening tag of the same number opened.
class BacnetClosingTag final : public BacnetTag {
public:
    explicit BacnetClosingTag(std::uint8_t tagNumber) : BacnetTag(tagNumber) {}
    TagType getTagType() const override { return TagType::ClosingTag; }
    void serialize(SendStream& stream) const override;

private:
    void deserialize(RecvStream& stream) override;
    friend class BacnetTag;
};
