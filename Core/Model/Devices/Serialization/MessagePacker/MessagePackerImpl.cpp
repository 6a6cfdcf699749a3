#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerImpl.h"

#include "Core/Model/Devices/Serialization/PrimitiveSerialization.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/Enum/EnumParam.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Objects/AddressParam.h"
#include "Utils/Model/VParam/Objects/AddressType.h"
#include "Utils/Model/VParam/RangeExceptions.h"
#include "Utils/Model/VParam/SameKindCast.h"
#include "Utils/Model/VParam/Time/BaseDurationParam.h"
#include "Utils/Model/VParam/Time/DateOnlyParam.h"
#include "Utils/Model/VParam/Time/TimeParam.h"
#include "Utils/Model/VParam/Time/VersionParam.h"
#include "Utils/Model/VParam/VParamInfo.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace {

constexpr std::u16string_view kSourcePlace = u"MessagePackerImpl";
constexpr std::int32_t kPinDigits = 4;
constexpr std::uint16_t kPinBlank = 0xF;
constexpr std::int32_t kLargestNodeId = 0xFFFFFF;
// The message address field holds levels 0 to 4: two 16-bit ones, then three bytes.
constexpr int kHighestMessageLevel = 4;
constexpr std::uint8_t kEmptyAddressLevels = 0x06;

std::uint32_t widestSubAddress(int level) {
    return level <= 1 ? 0xFFFFU : 0xFFU;
}

void storeSubAddress(v_address& address, int level, std::uint32_t value) {
    switch (level) {
        case 0: address.level0 = static_cast<std::uint16_t>(value); break;
        case 1: address.level1 = static_cast<std::uint16_t>(value); break;
        case 2: address.level2 = static_cast<std::uint8_t>(value); break;
        case 3: address.level3 = static_cast<std::uint8_t>(value); break;
        default: address.level4 = static_cast<std::uint8_t>(value); break;
    }
}

std::uint32_t subAddressOf(const v_address& address, int level) {
    switch (level) {
        case 0: return address.level0;
        case 1: return address.level1;
        case 2: return address.level2;
        case 3: return address.level3;
        default: return address.level4;
    }
}

// The parameter as the kind a converter needs, or null after reporting the broken
// precondition under the converter's name.
template <class Kind, class Param>
auto* requireKind(Param& param, const char16_t* function, const char* expression) {
    auto* typed = kindCast<Kind>(param);
    if (typed == nullptr) {
        VAssertDoAssertion(function, __LINE__, expression);
    }
    return typed;
}

[[noreturn]] void throwTooLong(const StringParam& param, std::int32_t maximum, const InternationalString& text,
                               int line) {
    throw markThrowPoint(StringRangeException(&param.getVParamInfo(), 0, maximum, text), kSourcePlace.data(), line);
}

// The field as its 8, 16 or 32 bits, little-endian, or none for another width.
std::optional<std::uint32_t> readBits(std::span<const std::uint8_t> field) {
    if (field.size() != 1 && field.size() != 2 && field.size() != 4) {
        return std::nullopt;
    }
    std::uint32_t bits = 0;
    for (std::size_t i = field.size(); i-- > 0;) {
        bits = (bits << 8U) | field[i];
    }
    return bits;
}

bool maskFits(std::span<const std::uint8_t> field, std::uint32_t bitMask) {
    return field.size() == 4 || bitMask < (std::uint32_t{1} << (8U * field.size()));
}

// The text of a string parameter as StringParam::getValue gives it (empty when the
// parameter is), read in place: character fields are filled on every message sent.
std::u16string_view textOf(const StringParam& param) {
    if (param.isEmpty()) {
        return {};
    }
    return {static_cast<const char16_t*>(param), param.length()};
}

bool isPinBlank(char16_t unit) {
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\v' || unit == u'\f' || unit == u'\r';
}

}  // namespace

std::unique_ptr<BaseAddressParam> MessagePackerImpl::createAddressParam() const {
    return std::make_unique<AddressParam>(AddressParam::getUnassociatedAddressParamInfo(), 0);
}

bool MessagePackerImpl::intFromAnyParam(const AbstractParam& param, int size, const char* typeName,
                                        std::int32_t& value) {
    // intFromParam reports a value that does not fit (the broken precondition and the log
    // line); the test here only decides, so that the value is reported once.
    value = PrimitiveSerialization::intFromParam(param, size, typeName);
    return PrimitiveSerialization::integerFitsField(value, size, typeName);
}

std::optional<std::int32_t> MessagePackerImpl::enumFromData(const AbstractParam& param, int size,
                                                            const char* typeName) {
    const EnumParam* typed = requireKind<EnumParam>(param, u"MessagePackerImpl::enumFromData", "pParam != NULL");
    if (typed == nullptr) {
        return std::nullopt;
    }
    // Reported by enumFromParam when it does not fit; decided here without a second report.
    const std::int32_t value = PrimitiveSerialization::enumFromParam(*typed, size, typeName);
    if (!PrimitiveSerialization::integerFitsField(value, size, typeName)) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> MessagePackerImpl::boolFromData(const AbstractParam& param) {
    const BoolParam* typed = requireKind<BoolParam>(param, u"MessagePackerImpl::boolFromData", "pParam != NULL");
    if (typed == nullptr) {
        return std::nullopt;
    }
    return PrimitiveSerialization::boolFromParam(*typed);
}

bool MessagePackerImpl::charArrayFromData(const AbstractParam& param, std::span<std::uint16_t> field) {
    const StringParam* typed =
        requireKind<StringParam>(param, u"MessagePackerImpl::charArrayFromData", "pString != NULL");
    if (typed == nullptr) {
        return false;
    }
    const std::u16string_view text = textOf(*typed);
    if (text.size() > field.size()) {
        throwTooLong(*typed, static_cast<std::int32_t>(field.size()), InternationalString(text), __LINE__);
    }
    std::fill(std::copy(text.begin(), text.end(), field.begin()), field.end(), std::uint16_t{0});
    return true;
}

bool MessagePackerImpl::asciiCharArrayFromData(const AbstractParam& param, std::span<char> field) {
    const StringParam* typed =
        requireKind<StringParam>(param, u"MessagePackerImpl::asciiCharArrayFromData", "pString != NULL");
    if (typed == nullptr) {
        return false;
    }
    const std::u16string_view text = textOf(*typed);
    if (text.size() > field.size()) {
        throwTooLong(*typed, static_cast<std::int32_t>(field.size()), InternationalString(text), __LINE__);
    }
    if (std::any_of(text.begin(), text.end(), [](char16_t unit) { return unit > 0x7F; })) {
        return false;
    }
    std::fill(std::transform(text.begin(), text.end(), field.begin(),
                             [](char16_t unit) { return static_cast<char>(unit); }),
              field.end(), '\0');
    return true;
}

std::optional<InternationalString> MessagePackerImpl::stringFromData(const AbstractParam& param) {
    const StringParam* typed = requireKind<StringParam>(param, u"MessagePackerImpl::stringFromData", "pString != NULL");
    if (typed == nullptr) {
        return std::nullopt;
    }
    return PrimitiveSerialization::stringFromParam(*typed);
}

void MessagePackerImpl::structFromData(const AbstractParam& /*param*/, std::span<std::uint8_t> /*field*/) {
    VAssertDoAssertion(u"MessagePackerImpl::structFromData", __LINE__, "false");
}

bool MessagePackerImpl::bitFieldFromData(const AbstractParam& param, std::span<std::uint8_t> field,
                                         std::uint32_t bitMask, bool inverted) {
    const BoolParam* typed = requireKind<BoolParam>(param, u"MessagePackerImpl::bitFieldFromData", "pBool != NULL");
    if (typed == nullptr) {
        return false;
    }
    const std::optional<std::uint32_t> bits = readBits(field);
    if (!bits) {
        VAssertDoAssertion(u"MessagePackerImpl::bitFieldFromData", __LINE__, "false");
        return false;
    }
    if (!maskFits(field, bitMask)) {
        VAssertDoAssertion(u"MessagePackerImpl::bitFieldFromData", __LINE__,
                           field.size() == 1 ? "bitMask <= UCHAR_MAX" : "bitMask <= USHRT_MAX");
        return false;
    }
    const bool set = PrimitiveSerialization::boolFromParam(*typed) != inverted;
    std::uint32_t result = set ? (*bits | bitMask) : (*bits & ~bitMask);
    for (std::uint8_t& byte : field) {
        byte = static_cast<std::uint8_t>(result & 0xFFU);
        result >>= 8U;
    }
    return true;
}

std::optional<VFIXED> MessagePackerImpl::vfixedFromData(const AbstractParam& param, int scale) {
    const DoubleParam* typed =
        requireKind<DoubleParam>(param, u"MessagePackerImpl::vfixedFromData", "pDouble != NULL");
    if (typed == nullptr) {
        return std::nullopt;
    }
    return PrimitiveSerialization::vfixedFromParam(*typed, scale);
}

std::optional<VPIN> MessagePackerImpl::vpinFromData(const AbstractParam& param) {
    const StringParam* typed = requireKind<StringParam>(param, u"MessagePackerImpl::vpinFromData", "pString != NULL");
    if (typed == nullptr) {
        return std::nullopt;
    }
    const InternationalString text = PrimitiveSerialization::stringFromParam(*typed);
    if (text.size() > static_cast<std::size_t>(kPinDigits)) {
        throwTooLong(*typed, kPinDigits, text, __LINE__);
    }
    std::uint32_t pin = 0;
    for (const char16_t unit : text) {
        std::uint32_t digit = 0;
        if (isPinBlank(unit)) {
            digit = kPinBlank;
        } else if (unit >= u'0' && unit <= u'9') {
            digit = static_cast<std::uint32_t>(unit - u'0');
        } else {
            // A letter would silently shift the other digits into a different PIN.
            return std::nullopt;
        }
        pin = (pin << 4U) | digit;
    }
    return static_cast<VPIN>(pin);
}

std::optional<VTIME> MessagePackerImpl::vtimeFromData(const AbstractParam& param) {
    if (const auto* duration = kindCast<BaseDurationParam>(param)) {
        return duration->isEmpty() ? std::optional<VTIME>(0) : PrimitiveSerialization::vtimeFromDuration(*duration);
    }
    const TimeParam* time = requireKind<TimeParam>(param, u"MessagePackerImpl::vtimeFromData", "pTimeParam != NULL");
    if (time == nullptr) {
        return std::nullopt;
    }
    return time->isEmpty() ? VTIME{0} : PrimitiveSerialization::vtimeFromTimeParam(*time);
}

std::optional<VDATE> MessagePackerImpl::vdateFromData(const AbstractParam& param) {
    const DateOnlyParam* typed =
        requireKind<DateOnlyParam>(param, u"MessagePackerImpl::vdateFromData", "pDateParam != NULL");
    if (typed == nullptr) {
        return std::nullopt;
    }
    return PrimitiveSerialization::vdateFromDateOnlyParam(*typed);
}

std::optional<DateOnlyType> MessagePackerImpl::dateFromData(const AbstractParam& param) {
    const DateOnlyParam* typed =
        requireKind<DateOnlyParam>(param, u"MessagePackerImpl::dateFromData", "pDateParam != NULL");
    if (typed == nullptr) {
        return std::nullopt;
    }
    return typed->getDate();
}

std::optional<VNodeId> MessagePackerImpl::nodeIdFromData(const AbstractParam& param) {
    const IntegerParam* typed =
        requireKind<IntegerParam>(param, u"MessagePackerImpl::nodeIdFromData", "pNodeParam != NULL");
    if (typed == nullptr) {
        return std::nullopt;
    }
    const std::int32_t value = typed->isEmpty() ? 0 : typed->getValue();
    if (value < 0 || value > kLargestNodeId) {
        return std::nullopt;
    }
    const auto bits = static_cast<std::uint32_t>(value);
    return VNodeId{static_cast<std::uint8_t>(bits >> 16U), static_cast<std::uint8_t>((bits >> 8U) & 0xFFU),
                   static_cast<std::uint8_t>(bits & 0xFFU)};
}

bool MessagePackerImpl::versionFromData(const AbstractParam& param, VersionType& version) {
    const VersionParam* typed =
        requireKind<VersionParam>(param, u"MessagePackerImpl::versionFromData", "pVersionParam != NULL");
    if (typed == nullptr) {
        return false;
    }
    version = typed->getVersion();
    return true;
}

v_version MessagePackerImpl::versionFromData(const AbstractParam& param) {
    const auto* typed = kindCast<VersionParam>(param);
    if (typed == nullptr || typed->isEmpty()) {
        return {};
    }
    v_version result;
    result.versionMajor = static_cast<std::uint8_t>(typed->getMajorVersion());
    result.versionMinor = static_cast<std::uint8_t>(typed->getMinorVersion());
    result.versionPatch = static_cast<std::uint16_t>(typed->getPatch());
    return result;
}

std::optional<TimeType> MessagePackerImpl::timeTypeFromData(const AbstractParam& param) {
    const TimeParam* typed = requireKind<TimeParam>(param, u"MessagePackerImpl::timeTypeFromData", "pTimeParam != NULL");
    if (typed == nullptr) {
        return std::nullopt;
    }
    return PrimitiveSerialization::timeTypeFromData(*typed);
}

std::optional<v_time> MessagePackerImpl::timeFromData(const AbstractParam& param) {
    if (kindCast<BaseDurationParam>(param) != nullptr) {
        VAssertDoAssertion(u"MessagePackerImpl::timeFromData", __LINE__, "false");
        return std::nullopt;
    }
    const TimeParam* typed = requireKind<TimeParam>(param, u"MessagePackerImpl::timeFromData", "pTimeParam != NULL");
    if (typed == nullptr) {
        return std::nullopt;
    }
    if (typed->isEmpty()) {
        return v_time{};
    }
    const TimeType time = PrimitiveSerialization::timeTypeFromData(*typed);
    const std::int64_t seconds = time.getSeconds();
    const int offset = time.getDaylightSavingOffsetInSeconds();
    if (seconds < std::numeric_limits<std::int32_t>::min() || seconds > std::numeric_limits<std::int32_t>::max() ||
        offset < std::numeric_limits<std::int16_t>::min() || offset > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    // The field is a signed count carried in 32 bits.
    v_time result;
    result.seconds = static_cast<std::uint32_t>(static_cast<std::int32_t>(seconds));
    result.dstOffset = static_cast<std::int16_t>(offset);
    return result;
}

std::optional<std::vector<std::uint16_t>> MessagePackerImpl::textFromData(const AbstractParam& param) {
    const std::optional<InternationalString> text = stringFromData(param);
    if (!text) {
        return std::nullopt;
    }
    return std::vector<std::uint16_t>(text->begin(), text->end());
}

std::optional<v_address> MessagePackerImpl::addressFromData(const AbstractParam& param) {
    v_address result;
    result.levels = kEmptyAddressLevels;
    const auto* typed = kindCast<AddressParam>(param);
    if (typed == nullptr || typed->isEmpty()) {
        return result;
    }
    const AddressType& address = typed->getAddressRef();
    const int lowest = address.getMinLevel();
    const int highest = address.getMaxLevel();
    if (highest > kHighestMessageLevel) {
        return std::nullopt;
    }
    for (int level = lowest; level <= highest; ++level) {
        const std::uint32_t value = address.getSubAddress(level);
        if (value > widestSubAddress(level)) {
            return std::nullopt;
        }
        storeSubAddress(result, level, value);
    }
    result.levels = static_cast<std::uint8_t>(lowest | (highest << 4));
    return result;
}

bool MessagePackerImpl::dataFromInt(AbstractParam& param, std::int32_t value) {
    // The common plain integer is assigned directly, as the general path would assign it.
    if (IntegerParam* integer = plainInteger(param)) {
        // Assigning the value the parameter already holds only validates it and compares
        // it: nothing changes and nobody is told. Devices send the same settings again and
        // again, so that case is decided here by the parameter's own test, asked directly.
        if (!integer->isEmpty() && integer->getValue() == value && integer->IntegerParam::isValid(value)) {
            return true;
        }
        try {
            *integer = value;
            return true;
        } catch (const BaseException&) {
            return false;
        }
    }
    return PrimitiveSerialization::paramFromInt(value, param);
}

bool MessagePackerImpl::dataFromEnum(AbstractParam& param, std::int32_t value) const {
    EnumParam* typed = kindCast<EnumParam>(param);
    return typed != nullptr && PrimitiveSerialization::paramFromEnum(value, *typed);
}

bool MessagePackerImpl::dataFromBool(AbstractParam& param, bool value) {
    BoolParam* typed = kindCast<BoolParam>(param);
    return typed != nullptr && PrimitiveSerialization::paramFromBool(value, *typed);
}

bool MessagePackerImpl::dataFromWideCharArray(AbstractParam& param, std::span<const std::uint16_t> field) {
    const auto end = std::find(field.begin(), field.end(), std::uint16_t{0});
    InternationalString text;
    std::transform(field.begin(), end, std::back_inserter(text),
                   [](std::uint16_t unit) { return static_cast<char16_t>(unit); });
    return dataFromString(param, text);
}

bool MessagePackerImpl::dataFromCharArray(AbstractParam& param, std::span<const char> field) {
    StringParam* typed = kindCast<StringParam>(param);
    if (typed == nullptr) {
        return false;
    }
    const auto end = std::find(field.begin(), field.end(), '\0');
    if (std::any_of(field.begin(), end, [](char byte) { return static_cast<unsigned char>(byte) > 0x7F; })) {
        return false;
    }
    // Every character field of every message received passes here: the text is built in
    // storage that the thread keeps between calls instead of a new allocation each time.
    // The storage is taken out while in use, so that a call made from the assignment (a
    // listener) builds its own.
    thread_local InternationalString kept;
    InternationalString text;
    text.swap(kept);
    text.assign(field.begin(), end);
    if (typeid(*typed) == typeid(StringParam) && !typed->isEmpty() && textOf(*typed) == std::u16string_view(text)) {
        // The text the parameter already holds: its assignment would validate it (the same
        // test, asked directly, raises the same refusal) and then change nothing and tell
        // nobody, after copying its own text to compare.
        typed->StringParam::validateValue(text);
    } else {
        *typed = text;
    }
    kept.swap(text);
    return true;
}

bool MessagePackerImpl::dataFromString(AbstractParam& param, const InternationalString& text) {
    StringParam* typed = kindCast<StringParam>(param);
    return typed != nullptr && PrimitiveSerialization::paramFromString(text, *typed);
}

bool MessagePackerImpl::dataFromStruct(AbstractParam& /*param*/, std::span<const std::uint8_t> /*field*/) {
    VAssertDoAssertion(u"MessagePackerImpl::dataFromStruct", __LINE__, "false");
    return true;
}

bool MessagePackerImpl::dataFromBitField(AbstractParam& param, std::span<const std::uint8_t> field,
                                         std::uint32_t bitMask, bool inverted) {
    BoolParam* typed = kindCast<BoolParam>(param);
    if (typed == nullptr) {
        return false;
    }
    const std::optional<std::uint32_t> bits = readBits(field);
    if (!bits) {
        VAssertDoAssertion(u"MessagePackerImpl::dataFromBitField", __LINE__, "false");
        return false;
    }
    if (!maskFits(field, bitMask)) {
        VAssertDoAssertion(u"MessagePackerImpl::dataFromBitField", __LINE__,
                           field.size() == 1 ? "bitMask <= UCHAR_MAX" : "bitMask <= USHRT_MAX");
        return false;
    }
    return PrimitiveSerialization::paramFromBool(((*bits & bitMask) != 0) != inverted, *typed);
}

bool MessagePackerImpl::dataFromVFixed(AbstractParam& param, std::int32_t raw, int scale) {
    DoubleParam* typed = kindCast<DoubleParam>(param);
    return typed != nullptr && PrimitiveSerialization::paramFromVFixed(raw, *typed, scale);
}

bool MessagePackerImpl::dataFromVTime(AbstractParam& param, VTIME value) {
    if (auto* duration = kindCast<BaseDurationParam>(param)) {
        return PrimitiveSerialization::durationParamFromVTime(value, *duration);
    }
    auto* time = kindCast<TimeParam>(param);
    return time != nullptr && PrimitiveSerialization::timeParamFromVTime(value, *time);
}

bool MessagePackerImpl::dataFromVDate(AbstractParam& param, VDATE value) {
    auto* typed = kindCast<DateOnlyParam>(param);
    return typed != nullptr && PrimitiveSerialization::convertFromVDate(value, *typed, false);
}

bool MessagePackerImpl::dataFromDate(AbstractParam& param, const DateOnlyType& date) {
    auto* typed = kindCast<DateOnlyParam>(param);
    if (typed == nullptr) {
        return false;
    }
    try {
        return typed->setDate(date, true);
    } catch (const BaseException&) {
        return false;
    }
}

bool MessagePackerImpl::dataFromNodeId(AbstractParam& param, const VNodeId& nodeId) {
    auto* typed = kindCast<IntegerParam>(param);
    return typed != nullptr &&
           PrimitiveSerialization::paramFromInt(nodeId[0] * 65536 + nodeId[1] * 256 + nodeId[2], *typed);
}

bool MessagePackerImpl::dataFromVersion(AbstractParam& param, const VersionType& version) {
    auto* typed = kindCast<VersionParam>(param);
    if (typed == nullptr) {
        return false;
    }
    try {
        *typed = version;
        return true;
    } catch (const BaseException&) {
        return false;
    }
}

bool MessagePackerImpl::dataFromVersion(AbstractParam& param, const v_version& version) {
    auto* typed = kindCast<VersionParam>(param);
    if (typed == nullptr) {
        return false;
    }
    *typed = VersionType(version.versionMajor, version.versionMinor, version.versionPatch);
    return true;
}

bool MessagePackerImpl::dataFromTimeType(AbstractParam& param, const TimeType& time) {
    auto* typed = kindCast<TimeParam>(param);
    return typed != nullptr && PrimitiveSerialization::paramFromTimeType(time, *typed);
}

bool MessagePackerImpl::dataFromTime(AbstractParam& param, const v_time& time) {
    if (kindCast<BaseDurationParam>(param) != nullptr) {
        VAssertDoAssertion(u"MessagePackerImpl::dataFromTime", __LINE__, "false");
        return false;
    }
    // Integer division cuts toward zero, as the offset in minutes is meant to.
    return dataFromTimeType(param, TimeType(static_cast<std::int32_t>(time.seconds), time.dstOffset / 60));
}

bool MessagePackerImpl::dataFromText(AbstractParam& param, const std::vector<std::uint16_t>& units) {
    return dataFromString(param, InternationalString(units.begin(), units.end()));
}

bool MessagePackerImpl::dataFromFloat(AbstractParam& param, float value) {
    auto* typed = kindCast<DoubleParam>(param);
    if (typed == nullptr || !std::isfinite(value)) {
        return false;
    }
    *typed = static_cast<double>(value);
    return true;
}

bool MessagePackerImpl::dataFromAddress(AbstractParam& param, const v_address& address) {
    auto* typed = kindCast<AddressParam>(param);
    if (typed == nullptr) {
        return false;
    }
    const int lowest = address.levels & 0x0F;
    const int highest = address.levels >> 4;
    AddressType result;
    if (lowest <= highest) {
        if (highest > kHighestMessageLevel) {
            return false;
        }
        for (int level = highest; level >= lowest; --level) {
            result.setSubAddress(level, subAddressOf(address, level));
        }
    }
    typed->setAddress(result);
    return true;
}

bool MessagePackerImpl::dataFromVPin(AbstractParam& param, VPIN value) {
    InternationalString text;
    for (int shift = 12; shift >= 0; shift -= 4) {
        const auto digit = static_cast<std::uint16_t>((value >> shift) & 0xFU);
        if (digit == kPinBlank) {
            text.push_back(u' ');
        } else if (digit <= 9) {
            text.push_back(static_cast<char16_t>(u'0' + digit));
        } else {
            // 10 to 14 name no digit; the PIN would read back different.
            return false;
        }
    }
    return dataFromString(param, text);
}
