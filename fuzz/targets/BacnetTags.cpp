// BACnet tags and primitive values: the input is a sequence of tagged values as a device
// sends them. Each tag is peeked, then the value behind it is decoded with the decoder of
// its kind (an application tag names the kind; a context tag's number chooses one), until
// a decoder refuses the rest.
//
// Besides the sanitizers it checks the decoders' rules: peeking a tag consumes nothing,
// a tag never claims more data than is left, and every value that decoded is written
// again and reads back as the same value, using exactly the octets written.
#include "fuzz/support/FuzzTarget.h"

#include "Core/Model/Comms/BACnet/BacnetExceptions.h"
#include "Core/Model/Comms/BACnet/BacnetSerialization.h"
#include "Core/Model/Comms/BACnet/BacnetTag.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/SendStream.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

namespace {

using namespace BacnetSerialization;

// Dates that no calendar has (the 32nd) are reported when written; that is expected here.
void ignoreReport(const char16_t*, std::int32_t, const char*, const char16_t*) {}

// How one kind is read and written under one tag: the application tag of the kind, or
// the context tag of the given number.
template <class Value>
struct Codec {
    std::function<Value(RecvStream&)> decode;
    std::function<void(SendStream&, const Value&)> encode;
};

bool sameValue(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool sameValue(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
// A date that no calendar has is written wholly unspecified and so reads back empty.
bool sameValue(const DateOnlyType& first, const DateOnlyType& again) {
    return first.isEmpty() || !first.isValid() ? again.isEmpty() : first == again;
}
template <class Value>
bool sameValue(const Value& a, const Value& b) {
    return a == b;
}

// Decodes one value from the input, writes it again and reads that back.
template <class Value>
void roundTrip(RecvStream& input, const Codec<Value>& codec) {
    const Value value = codec.decode(input);
    SendStream out;
    try {
        codec.encode(out, value);
    } catch (const BacnetEncodingException&) {
        // A text read in character set 0 with octets above 127 goes out in UCS-2, which
        // takes two octets a character: a very long one no longer fits the count.
        if constexpr (std::is_same_v<Value, InternationalString>) {
            if (2 * value.size() > kMaxCharacterStringOctets) {
                return;
            }
        }
        orv::fuzz::fuzzFailure("a decoded value could not be written again");
    }
    RecvStream again(out, -1);
    const Value reread = codec.decode(again);
    orv::fuzz::require(sameValue(value, reread), "a value written again reads back differently");
    orv::fuzz::require(again.isEmpty(), "a value written again reads back from fewer octets");
}

// Character set 0 carries ASCII only; a text with other characters goes out in UCS-2.
std::uint8_t characterSetFor(const InternationalString& text) {
    const bool ascii = std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit < 0x80; });
    return ascii ? kCharacterSetAnsi : kCharacterSetUcs2;
}

// The kinds in application tag order, 1 (boolean) to 12 (object identifier).
void decodeKind(RecvStream& input, std::uint8_t kind, bool context, int tagNumber) {
    switch (kind) {
    case kBooleanTag:
        roundTrip<bool>(input, context ? Codec<bool>{[=](RecvStream& s) { return decodeContextBoolean(s, tagNumber); },
                                                     [=](SendStream& s, bool v) { encodeContextBoolean(s, tagNumber, v); }}
                                       : Codec<bool>{decodeApplicationBoolean, encodeApplicationBoolean});
        break;
    case kUnsignedTag:
    case kEnumeratedTag: {
        const bool enumerated = kind == kEnumeratedTag;
        roundTrip<std::uint32_t>(
            input, context ? Codec<std::uint32_t>{[=](RecvStream& s) { return decodeContextUnsigned(s, tagNumber); },
                                                  [=](SendStream& s, std::uint32_t v) {
                                                      encodeContextUnsigned(s, tagNumber, v);
                                                  }}
                           : enumerated ? Codec<std::uint32_t>{decodeApplicationEnumerated, encodeApplicationEnumerated}
                                        : Codec<std::uint32_t>{decodeApplicationUnsigned, encodeApplicationUnsigned});
        break;
    }
    case kSignedTag:
        roundTrip<std::int32_t>(
            input, context ? Codec<std::int32_t>{[=](RecvStream& s) { return decodeContextSigned(s, tagNumber); },
                                                 [=](SendStream& s, std::int32_t v) {
                                                     encodeContextSigned(s, tagNumber, v);
                                                 }}
                           : Codec<std::int32_t>{decodeApplicationSigned, encodeApplicationSigned});
        break;
    case kRealTag:
        roundTrip<float>(input, context ? Codec<float>{[=](RecvStream& s) { return decodeContextReal(s, tagNumber); },
                                                       [=](SendStream& s, float v) { encodeContextReal(s, tagNumber, v); }}
                                        : Codec<float>{decodeApplicationReal, encodeApplicationReal});
        break;
    case kDoubleTag:
        roundTrip<double>(input,
                          context ? Codec<double>{[=](RecvStream& s) { return decodeContextDouble(s, tagNumber); },
                                                  [=](SendStream& s, double v) { encodeContextDouble(s, tagNumber, v); }}
                                  : Codec<double>{decodeApplicationDouble, encodeApplicationDouble});
        break;
    case kOctetStringTag: {
        using Octets = std::vector<std::uint8_t>;
        roundTrip<Octets>(input,
                          context ? Codec<Octets>{[=](RecvStream& s) { return decodeContextOctetString(s, tagNumber); },
                                                  [=](SendStream& s, const Octets& v) {
                                                      encodeContextOctetString(s, tagNumber, v);
                                                  }}
                                  : Codec<Octets>{decodeApplicationOctetString, encodeApplicationOctetString});
        break;
    }
    case kCharacterStringTag:
        roundTrip<InternationalString>(
            input, context ? Codec<InternationalString>{[=](RecvStream& s) {
                                                            return decodeContextCharacterString(s, tagNumber);
                                                        },
                                                        [=](SendStream& s, const InternationalString& v) {
                                                            encodeContextCharacterString(s, tagNumber, v,
                                                                                         characterSetFor(v));
                                                        }}
                           : Codec<InternationalString>{decodeApplicationCharacterString,
                                                        [](SendStream& s, const InternationalString& v) {
                                                            encodeApplicationCharacterString(s, v, characterSetFor(v));
                                                        }});
        break;
    case kBitStringTag: {
        using Bits = std::vector<bool>;
        roundTrip<Bits>(input, context ? Codec<Bits>{[=](RecvStream& s) { return decodeContextBitString(s, tagNumber); },
                                                     [=](SendStream& s, const Bits& v) {
                                                         encodeContextBitstring(s, tagNumber, v);
                                                     }}
                                       : Codec<Bits>{decodeApplicationBitString, encodeApplicationBitstring});
        break;
    }
    case kDateTag:
        roundTrip<DateOnlyType>(
            input, context ? Codec<DateOnlyType>{[=](RecvStream& s) { return decodeContextDate(s, tagNumber); },
                                                 [=](SendStream& s, const DateOnlyType& v) {
                                                     encodeContextDate(s, tagNumber, v);
                                                 }}
                           : Codec<DateOnlyType>{decodeApplicationDate, encodeApplicationDate});
        break;
    case kTimeTag:
        roundTrip<TimeType>(input,
                            context ? Codec<TimeType>{[=](RecvStream& s) { return decodeContextTime(s, tagNumber); },
                                                      [=](SendStream& s, const TimeType& v) {
                                                          encodeContextTime(s, tagNumber, v);
                                                      }}
                                    : Codec<TimeType>{decodeApplicationTime, encodeApplicationTime});
        break;
    case kObjectIdTag:
        roundTrip<BacnetObjectId>(
            input, context ? Codec<BacnetObjectId>{[=](RecvStream& s) { return decodeContextObjectId(s, tagNumber); },
                                                   [=](SendStream& s, const BacnetObjectId& v) {
                                                       encodeContextObjectId(s, tagNumber, v);
                                                   }}
                           : Codec<BacnetObjectId>{decodeApplicationObjectId, encodeApplicationObjectId});
        break;
    default:
        break;
    }
}

void checkStructureTag(RecvStream& input) {
    const std::shared_ptr<BacnetTag> tag = BacnetTag::createTag(input);
    SendStream out;
    tag->serialize(out);
    RecvStream again(out, -1);
    const std::shared_ptr<BacnetTag> reread = BacnetTag::createTag(again);
    orv::fuzz::require(reread->getTagType() == tag->getTagType() && reread->getTagNumber() == tag->getTagNumber(),
                       "an opening or closing tag written again reads back differently");
    orv::fuzz::require(again.isEmpty(), "an opening or closing tag written again reads back from fewer octets");
}

// One tagged value; false when the input cannot be read on from here.
bool readOneValue(RecvStream& input) {
    const std::int32_t before = input.getSize();
    const std::shared_ptr<BacnetTag> tag = BacnetTag::peekTag(input);
    orv::fuzz::require(input.getSize() == before, "peeking a tag consumed octets");
    if (tag->getTagType() != TagType::GeneralTag) {
        checkStructureTag(input);
        return true;
    }
    const bool context = tag->isContextSpecific();
    const bool applicationBoolean = !context && tag->getTagNumber() == kBooleanTag;
    orv::fuzz::require(applicationBoolean || tag->getDataLength() <= static_cast<std::uint32_t>(before),
                       "a tag claims more data than is left");
    const std::uint8_t kind = context ? static_cast<std::uint8_t>(tag->getTagNumber() % kObjectIdTag + 1)
                                      : tag->getTagNumber();
    if (kind < kBooleanTag || kind > kObjectIdTag) {
        // Null and the tag numbers no primitive has: skipped with their data.
        BacnetTag::createTag(input);
        input.skipData(static_cast<std::int32_t>(tag->getDataLength()));
        return true;
    }
    decodeKind(input, kind, context, tag->getTagNumber());
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const AssertionHandler installed = installAssertionHandler(ignoreReport);
    (void)installed;
    RecvStream input(StreamBytes(data, data + size));
    try {
        while (!input.isEmpty() && readOneValue(input)) {
        }
    } catch (const BacnetEncodingException&) {
        // Refused: the rest of the input is no well-formed encoding.
    } catch (const RecvStreamException&) {
        // The input ended inside a value.
    }
    return 0;
}
