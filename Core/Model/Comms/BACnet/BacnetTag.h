#pragma once

#include "Utils/Model/Base/PooledObject.h"

#include <cstdint>
#include <memory>

class RecvStream;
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
    // createTag and peekTag as plain values, with the same checks.
    static BacnetTagHeader readHeader(RecvStream& stream);
    static BacnetTagHeader peekHeader(RecvStream& stream);

    std::uint8_t getTagNumber() const { return m_tagNumber; }
    virtual bool isContextSpecific() const { return true; }
    virtual std::uint32_t getDataLength() const { return 0; }
    virtual TagType getTagType() const = 0;

    virtual void serialize(SendStream& stream) const = 0;

protected:
    explicit BacnetTag(std::uint8_t tagNumber) : m_tagNumber(tagNumber) {}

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

    // The application tag number of booleans, whose tag carries the value, not a length.
    static constexpr std::uint8_t kApplicationBooleanTag = 1;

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
