// The tagged forms of every kind: an application or context tag in front of the data
// octets. Each encoder works out the data length before it writes the tag, so a value
// that is refused writes nothing.
#include "Core/Model/Comms/BACnet/BacnetExceptions.h"
#include "Core/Model/Comms/BACnet/BacnetSerialization.h"
#include "Core/Model/Comms/BACnet/BacnetTag.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"

namespace BacnetSerialization {

namespace {

constexpr std::uint32_t kRealLength = 4;
constexpr std::uint32_t kDoubleLength = 8;
constexpr std::uint32_t kDateLength = 4;
constexpr std::uint32_t kTimeLength = 4;
constexpr std::uint32_t kObjectIdLength = 4;
constexpr std::uint32_t kContextBooleanLength = 1;
// Tag number 255 is reserved.
constexpr int kLargestTagNumber = 254;

[[noreturn]] void refuse() {
    ORV_THROW(BacnetEncodingException());
}

std::uint8_t contextTagNumber(int tagNumber) {
    if (tagNumber < 0 || tagNumber > kLargestTagNumber) {
        refuse();
    }
    return static_cast<std::uint8_t>(tagNumber);
}

void writeApplicationTag(SendStream& stream, std::uint8_t tagNumber, std::uint32_t lengthValueType) {
    BacnetGeneralTag(tagNumber, false, lengthValueType).serialize(stream);
}

void writeContextTag(SendStream& stream, int tagNumber, std::uint32_t length) {
    BacnetGeneralTag(contextTagNumber(tagNumber), true, length).serialize(stream);
}

// The length/value/type of the general tag read, which must be of that class and number.
std::uint32_t readGeneralTag(RecvStream& stream, bool contextSpecific, int tagNumber) {
    const BacnetTagHeader tag = BacnetTag::readHeader(stream);
    if (tag.type != TagType::GeneralTag || tag.contextSpecific != contextSpecific || tag.tagNumber != tagNumber) {
        refuse();
    }
    return tag.lengthValueType;
}

std::uint32_t readApplicationTag(RecvStream& stream, std::uint8_t tagNumber) {
    return readGeneralTag(stream, false, tagNumber);
}

std::uint32_t readContextTag(RecvStream& stream, int tagNumber) {
    return readGeneralTag(stream, true, tagNumber);
}

}  // namespace

void encodeApplicationBoolean(SendStream& stream, bool value) {
    writeApplicationTag(stream, kBooleanTag, value ? 1 : 0);
}

void encodeContextBoolean(SendStream& stream, int tagNumber, bool value) {
    writeContextTag(stream, tagNumber, kContextBooleanLength);
    encodeBoolean(stream, value);
}

bool decodeApplicationBoolean(RecvStream& stream) {
    return readApplicationTag(stream, kBooleanTag) != 0;
}

bool decodeContextBoolean(RecvStream& stream, int tagNumber) {
    if (readContextTag(stream, tagNumber) != kContextBooleanLength) {
        refuse();
    }
    return decodeBoolean(stream);
}

void encodeApplicationUnsigned(SendStream& stream, std::uint32_t value) {
    writeApplicationTag(stream, kUnsignedTag, unsignedLength(value));
    encodeUnsigned(stream, value);
}

void encodeContextUnsigned(SendStream& stream, int tagNumber, std::uint32_t value) {
    writeContextTag(stream, tagNumber, unsignedLength(value));
    encodeUnsigned(stream, value);
}

std::uint32_t decodeApplicationUnsigned(RecvStream& stream) {
    return decodeUnsigned(stream, readApplicationTag(stream, kUnsignedTag));
}

std::uint32_t decodeContextUnsigned(RecvStream& stream, int tagNumber) {
    return decodeUnsigned(stream, readContextTag(stream, tagNumber));
}

void encodeApplicationSigned(SendStream& stream, std::int32_t value) {
    writeApplicationTag(stream, kSignedTag, signedLength(value));
    encodeSigned(stream, value);
}

void encodeContextSigned(SendStream& stream, int tagNumber, std::int32_t value) {
    writeContextTag(stream, tagNumber, signedLength(value));
    encodeSigned(stream, value);
}

std::int32_t decodeApplicationSigned(RecvStream& stream) {
    return decodeSigned(stream, readApplicationTag(stream, kSignedTag));
}

std::int32_t decodeContextSigned(RecvStream& stream, int tagNumber) {
    return decodeSigned(stream, readContextTag(stream, tagNumber));
}

void encodeApplicationReal(SendStream& stream, float value) {
    writeApplicationTag(stream, kRealTag, kRealLength);
    encodeReal(stream, value);
}

void encodeContextReal(SendStream& stream, int tagNumber, float value) {
    writeContextTag(stream, tagNumber, kRealLength);
    encodeReal(stream, value);
}

float decodeApplicationReal(RecvStream& stream) {
    readApplicationTag(stream, kRealTag);
    return decodeReal(stream);
}

float decodeContextReal(RecvStream& stream, int tagNumber) {
    readContextTag(stream, tagNumber);
    return decodeReal(stream);
}

void encodeApplicationDouble(SendStream& stream, double value) {
    writeApplicationTag(stream, kDoubleTag, kDoubleLength);
    encodeDouble(stream, value);
}

void encodeContextDouble(SendStream& stream, int tagNumber, double value) {
    writeContextTag(stream, tagNumber, kDoubleLength);
    encodeDouble(stream, value);
}

double decodeApplicationDouble(RecvStream& stream) {
    readApplicationTag(stream, kDoubleTag);
    return decodeDouble(stream);
}

double decodeContextDouble(RecvStream& stream, int tagNumber) {
    readContextTag(stream, tagNumber);
    return decodeDouble(stream);
}

void encodeApplicationOctetString(SendStream& stream, const std::vector<std::uint8_t>& value) {
    writeApplicationTag(stream, kOctetStringTag, static_cast<std::uint32_t>(value.size()));
    encodeOctetString(stream, value);
}

void encodeContextOctetString(SendStream& stream, int tagNumber, const std::vector<std::uint8_t>& value) {
    writeContextTag(stream, tagNumber, static_cast<std::uint32_t>(value.size()));
    encodeOctetString(stream, value);
}

std::vector<std::uint8_t> decodeApplicationOctetString(RecvStream& stream) {
    return decodeOctetString(stream, readApplicationTag(stream, kOctetStringTag));
}

std::vector<std::uint8_t> decodeContextOctetString(RecvStream& stream, int tagNumber) {
    return decodeOctetString(stream, readContextTag(stream, tagNumber));
}

void encodeApplicationCharacterString(SendStream& stream, const InternationalString& text,
                                      std::uint8_t characterSet) {
    writeApplicationTag(stream, kCharacterStringTag, characterStringLength(text, characterSet));
    encodeCharacterString(stream, text, characterSet);
}

void encodeContextCharacterString(SendStream& stream, int tagNumber, const InternationalString& text,
                                  std::uint8_t characterSet) {
    const std::uint32_t length = characterStringLength(text, characterSet);
    writeContextTag(stream, tagNumber, length);
    encodeCharacterString(stream, text, characterSet);
}

InternationalString decodeApplicationCharacterString(RecvStream& stream) {
    return decodeCharacterString(stream, readApplicationTag(stream, kCharacterStringTag));
}

InternationalString decodeContextCharacterString(RecvStream& stream, int tagNumber) {
    return decodeCharacterString(stream, readContextTag(stream, tagNumber));
}

void encodeApplicationBitstring(SendStream& stream, const std::vector<bool>& bits) {
    writeApplicationTag(stream, kBitStringTag, bitStringLength(bits));
    encodeBitstring(stream, bits);
}

void encodeContextBitstring(SendStream& stream, int tagNumber, const std::vector<bool>& bits) {
    const std::uint32_t length = bitStringLength(bits);
    writeContextTag(stream, tagNumber, length);
    encodeBitstring(stream, bits);
}

std::vector<bool> decodeApplicationBitString(RecvStream& stream) {
    return decodeBitString(stream, readApplicationTag(stream, kBitStringTag));
}

std::vector<bool> decodeContextBitString(RecvStream& stream, int tagNumber) {
    return decodeBitString(stream, readContextTag(stream, tagNumber));
}

void encodeApplicationEnumerated(SendStream& stream, std::uint32_t value) {
    writeApplicationTag(stream, kEnumeratedTag, unsignedLength(value));
    encodeEnumerated(stream, value);
}

void encodeContextEnumerated(SendStream& stream, int tagNumber, std::uint32_t value) {
    writeContextTag(stream, tagNumber, unsignedLength(value));
    encodeEnumerated(stream, value);
}

std::uint32_t decodeApplicationEnumerated(RecvStream& stream) {
    return decodeEnumerated(stream, readApplicationTag(stream, kEnumeratedTag));
}

std::uint32_t decodeContextEnumerated(RecvStream& stream, int tagNumber) {
    return decodeEnumerated(stream, readContextTag(stream, tagNumber));
}

// A date is encoded aside first: a year it cannot carry is refused before the tag.
void encodeApplicationDate(SendStream& stream, const DateOnlyType& date) {
    SendStream data;
    encodeDate(data, date);
    writeApplicationTag(stream, kDateTag, kDateLength);
    stream << data;
}

void encodeContextDate(SendStream& stream, int tagNumber, const DateOnlyType& date) {
    SendStream data;
    encodeDate(data, date);
    writeContextTag(stream, tagNumber, kDateLength);
    stream << data;
}

DateOnlyType decodeApplicationDate(RecvStream& stream) {
    readApplicationTag(stream, kDateTag);
    return decodeDate(stream);
}

DateOnlyType decodeContextDate(RecvStream& stream, int tagNumber) {
    readContextTag(stream, tagNumber);
    return decodeDate(stream);
}

void encodeApplicationTime(SendStream& stream, const TimeType& time) {
    writeApplicationTag(stream, kTimeTag, kTimeLength);
    encodeTime(stream, time);
}

void encodeContextTime(SendStream& stream, int tagNumber, const TimeType& time) {
    writeContextTag(stream, tagNumber, kTimeLength);
    encodeTime(stream, time);
}

TimeType decodeApplicationTime(RecvStream& stream) {
    readApplicationTag(stream, kTimeTag);
    return decodeTime(stream);
}

TimeType decodeContextTime(RecvStream& stream, int tagNumber) {
    readContextTag(stream, tagNumber);
    return decodeTime(stream);
}

void encodeApplicationObjectId(SendStream& stream, const BacnetObjectId& id) {
    writeApplicationTag(stream, kObjectIdTag, kObjectIdLength);
    encodeObjectId(stream, id);
}

void encodeContextObjectId(SendStream& stream, int tagNumber, const BacnetObjectId& id) {
    writeContextTag(stream, tagNumber, kObjectIdLength);
    encodeObjectId(stream, id);
}

BacnetObjectId decodeApplicationObjectId(RecvStream& stream) {
    readApplicationTag(stream, kObjectIdTag);
    return decodeObjectId(stream);
}

BacnetObjectId decodeContextObjectId(RecvStream& stream, int tagNumber) {
    readContextTag(stream, tagNumber);
    return decodeObjectId(stream);
}

}  // namespace BacnetSerialization
