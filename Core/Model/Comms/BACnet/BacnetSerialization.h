#pragma once

#include "Core/Model/Comms/BACnet/BacnetObjectId.h"
#include "Utils/Model/Base/DateOnlyType.h"
#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Base/TimeType.h"

#include <cstdint>
#include <vector>

class RecvStream;
class SendStream;

// The BACnet application-layer encoding of primitive values. Every kind has six forms:
//   encodeX (stream, value)                     the data octets only, no tag;
//   encodeApplicationX (stream, value)          the kind's application tag, then the data;
//   encodeContextX (stream, tagNumber, value)   a context tag of that number, then the data;
//   decodeX (stream[, length])                  the data octets only (the length from the
//                                               tag for the kinds whose length varies);
//   decodeApplicationX (stream)                 the kind's application tag, then the data;
//   decodeContextX (stream, tagNumber)          a context tag of that number, then the data.
// Multi-octet fields are most significant octet first on any stream. Bad encodings raise
// BacnetEncodingException; running out of octets in the middle of a value raises the
// stream's RecvStreamException. There is no null value.
//
// Where the encoding is lenient on purpose:
//  - reals, doubles, dates, times and object identifiers read their fixed size whatever
//    their tag's length says;
//  - an application-tagged boolean with any length/value/type other than 0 reads as true;
//  - only character sets 0 (ASCII characters only) and 4 (UCS-2) are carried;
//  - dates are written with an unspecified day of the week; a partly unspecified date or
//    time reads with fixed values in the unspecified fields (day and month 1, year 1900,
//    time fields 0), a wholly unspecified one as empty.
namespace BacnetSerialization {

// Character sets.
constexpr std::uint8_t kCharacterSetAnsi = 0;
constexpr std::uint8_t kCharacterSetUcs2 = 4;

// Application tag numbers.
constexpr std::uint8_t kBooleanTag = 1;
constexpr std::uint8_t kUnsignedTag = 2;
constexpr std::uint8_t kSignedTag = 3;
constexpr std::uint8_t kRealTag = 4;
constexpr std::uint8_t kDoubleTag = 5;
constexpr std::uint8_t kOctetStringTag = 6;
constexpr std::uint8_t kCharacterStringTag = 7;
constexpr std::uint8_t kBitStringTag = 8;
constexpr std::uint8_t kEnumeratedTag = 9;
constexpr std::uint8_t kDateTag = 10;
constexpr std::uint8_t kTimeTag = 11;
constexpr std::uint8_t kObjectIdTag = 12;

// A bit string holds at most this many data octets (2040 bits).
constexpr std::uint32_t kMaxBitStringOctets = 255;
// A character string holds at most this many data octets after its character set.
constexpr std::uint32_t kMaxCharacterStringOctets = 0xFFFF;

// Data lengths, as the encoders write them and put them in their tags.
std::uint32_t unsignedLength(std::uint32_t value);
std::uint32_t signedLength(std::int32_t value);
std::uint32_t characterStringLength(const InternationalString& text, std::uint8_t characterSet);
std::uint32_t bitStringLength(const std::vector<bool>& bits);

// Booleans: an application tag carries the value in its length/value/type; the data form
// is one octet 0 or 1.
void encodeBoolean(SendStream& stream, bool value);
void encodeApplicationBoolean(SendStream& stream, bool value);
void encodeContextBoolean(SendStream& stream, int tagNumber, bool value);
bool decodeBoolean(RecvStream& stream);
bool decodeApplicationBoolean(RecvStream& stream);
bool decodeContextBoolean(RecvStream& stream, int tagNumber);

void encodeUnsigned(SendStream& stream, std::uint32_t value);
void encodeApplicationUnsigned(SendStream& stream, std::uint32_t value);
void encodeContextUnsigned(SendStream& stream, int tagNumber, std::uint32_t value);
std::uint32_t decodeUnsigned(RecvStream& stream, std::uint32_t length);
std::uint32_t decodeApplicationUnsigned(RecvStream& stream);
std::uint32_t decodeContextUnsigned(RecvStream& stream, int tagNumber);

void encodeSigned(SendStream& stream, std::int32_t value);
void encodeApplicationSigned(SendStream& stream, std::int32_t value);
void encodeContextSigned(SendStream& stream, int tagNumber, std::int32_t value);
std::int32_t decodeSigned(RecvStream& stream, std::uint32_t length);
std::int32_t decodeApplicationSigned(RecvStream& stream);
std::int32_t decodeContextSigned(RecvStream& stream, int tagNumber);

void encodeReal(SendStream& stream, float value);
void encodeApplicationReal(SendStream& stream, float value);
void encodeContextReal(SendStream& stream, int tagNumber, float value);
float decodeReal(RecvStream& stream);
float decodeApplicationReal(RecvStream& stream);
float decodeContextReal(RecvStream& stream, int tagNumber);

void encodeDouble(SendStream& stream, double value);
void encodeApplicationDouble(SendStream& stream, double value);
void encodeContextDouble(SendStream& stream, int tagNumber, double value);
double decodeDouble(RecvStream& stream);
double decodeApplicationDouble(RecvStream& stream);
double decodeContextDouble(RecvStream& stream, int tagNumber);

void encodeOctetString(SendStream& stream, const std::vector<std::uint8_t>& value);
void encodeApplicationOctetString(SendStream& stream, const std::vector<std::uint8_t>& value);
void encodeContextOctetString(SendStream& stream, int tagNumber, const std::vector<std::uint8_t>& value);
std::vector<std::uint8_t> decodeOctetString(RecvStream& stream, std::uint32_t length);
std::vector<std::uint8_t> decodeApplicationOctetString(RecvStream& stream);
std::vector<std::uint8_t> decodeContextOctetString(RecvStream& stream, int tagNumber);

// A refused text or character set writes nothing.
void encodeCharacterString(SendStream& stream, const InternationalString& text, std::uint8_t characterSet);
void encodeApplicationCharacterString(SendStream& stream, const InternationalString& text,
                                      std::uint8_t characterSet);
void encodeContextCharacterString(SendStream& stream, int tagNumber, const InternationalString& text,
                                  std::uint8_t characterSet);
// The text ends at its first zero character.
InternationalString decodeCharacterString(RecvStream& stream, std::uint32_t length);
InternationalString decodeApplicationCharacterString(RecvStream& stream);
InternationalString decodeContextCharacterString(RecvStream& stream, int tagNumber);

// The first bit is the most significant bit of the first data octet.
void encodeBitstring(SendStream& stream, const std::vector<bool>& bits);
void encodeApplicationBitstring(SendStream& stream, const std::vector<bool>& bits);
void encodeContextBitstring(SendStream& stream, int tagNumber, const std::vector<bool>& bits);
std::vector<bool> decodeBitString(RecvStream& stream, std::uint32_t length);
std::vector<bool> decodeApplicationBitString(RecvStream& stream);
std::vector<bool> decodeContextBitString(RecvStream& stream, int tagNumber);

void encodeEnumerated(SendStream& stream, std::uint32_t value);
void encodeApplicationEnumerated(SendStream& stream, std::uint32_t value);
void encodeContextEnumerated(SendStream& stream, int tagNumber, std::uint32_t value);
std::uint32_t decodeEnumerated(RecvStream& stream, std::uint32_t length);
std::uint32_t decodeApplicationEnumerated(RecvStream& stream);
std::uint32_t decodeContextEnumerated(RecvStream& stream, int tagNumber);

// An empty (or impossible) date is reported and written wholly unspecified; a year that
// one octet cannot carry (before 1900, after 2154) is refused.
void encodeDate(SendStream& stream, const DateOnlyType& date);
void encodeApplicationDate(SendStream& stream, const DateOnlyType& date);
void encodeContextDate(SendStream& stream, int tagNumber, const DateOnlyType& date);
DateOnlyType decodeDate(RecvStream& stream);
DateOnlyType decodeApplicationDate(RecvStream& stream);
DateOnlyType decodeContextDate(RecvStream& stream, int tagNumber);

// The time of day, to the hundredth of a second (milliseconds are cut, not rounded).
void encodeTime(SendStream& stream, const TimeType& time);
void encodeApplicationTime(SendStream& stream, const TimeType& time);
void encodeContextTime(SendStream& stream, int tagNumber, const TimeType& time);
TimeType decodeTime(RecvStream& stream);
TimeType decodeApplicationTime(RecvStream& stream);
TimeType decodeContextTime(RecvStream& stream, int tagNumber);

// decodeDate and decodeTime on four data octets already in hand, for readers that
// recognise a value in the unread octets themselves.
DateOnlyType decodeDateOctets(const std::uint8_t* octets);
TimeType decodeTimeOctets(const std::uint8_t* octets);

void encodeObjectId(SendStream& stream, const BacnetObjectId& id);
void encodeApplicationObjectId(SendStream& stream, const BacnetObjectId& id);
void encodeContextObjectId(SendStream& stream, int tagNumber, const BacnetObjectId& id);
BacnetObjectId decodeObjectId(RecvStream& stream);
BacnetObjectId decodeApplicationObjectId(RecvStream& stream);
BacnetObjectId decodeContextObjectId(RecvStream& stream, int tagNumber);

}  // namespace BacnetSerialization
