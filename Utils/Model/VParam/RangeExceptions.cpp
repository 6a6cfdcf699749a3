#include "Utils/Model/VParam/RangeExceptions.h"

#include "Utils/Model/CoreUtils/Text/InternationalMsg.h"
#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"
#include "Utils/Model/CoreUtils/Text/StringUtils.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/AbstractParamInfo.h"
#include "Utils/Model/VParam/Formatters/DoubleFormatter.h"
#include "Utils/Model/VParam/Formatters/IntegerFormatter.h"
#include "Utils/Model/VParam/ParamTexts.h"

#include <atomic>
#include <optional>
#include <string>

namespace {

// String numbers of the messages.
constexpr std::int32_t kValueMustBeDefined = 165;
constexpr std::int32_t kNotWithinRange = 166;
constexpr std::int32_t kStringLengthNotWithinRange = 168;
constexpr std::int32_t kInvalidValueAllowed = 169;
constexpr std::int32_t kInvalidDateWithYear = 302;
constexpr std::int32_t kInvalidDate = 303;
constexpr std::int32_t kValueNotWithinRange = 319;

constexpr const char16_t* kDoubleRangeFallback = u"%4!s! (%1!s!) is not within range (%2!s!, %3!s!)";
constexpr const char16_t* kValueRangeFallback = u"Value (%1!s!) is not within range (%2!s!, %3!s!)";
constexpr const char16_t* kStringLengthFallback =
    u"The length of the current string (%1!s!) is not within range [%2!d!, %3!d!]";
constexpr const char16_t* kInvalidValueFallback = u"Invalid value (%s) Allowed values are:";

// The text of a string number; a missing one is reported in `function` and replaced by
// the fallback (the empty text when there is none).
InternationalString loadMessageText(std::int32_t number, const char16_t* function, const char* expression,
                                    const char16_t* fallback = nullptr) {
    std::optional<InternationalString> text = findParamText(number);
    if (text.has_value()) {
        return std::move(*text);
    }
    VAssertDoAssertion(function, __LINE__, expression);
    return InternationalString(fallback);
}

// Reports a loaded text that lacks the inserts its values need; the text is used anyway.
void checkOccurrences(const InternationalString& text, const char16_t* pattern, int expected,
                      const char16_t* function, const char* expression) {
    if (getOccurrenceCount(text.c_str(), pattern) != expected) {
        VAssertDoAssertion(function, __LINE__, expression);
    }
}

// Wide enough for every signed and unsigned 32-bit value and for seconds.
InternationalString decimal(std::int64_t value) { return InternationalString::fromAscii(std::to_string(value)); }

InternationalString joinTexts(const std::vector<InternationalString>& texts) {
    InternationalString joined;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i != 0) {
            joined += u", ";
        }
        joined += texts[i];
    }
    return joined;
}

// Text 166 filled with value, minimum, maximum and the parameter name.
InternationalString notWithinRangeMessage(const char16_t* function, const InternationalString& value,
                                          const InternationalString& minimum, const InternationalString& maximum,
                                          const InternationalString& name) {
    const InternationalString format = loadMessageText(kNotWithinRange, function, "false");
    return InternationalMsg(format, value.c_str(), minimum.c_str(), maximum.c_str(), name.c_str()).getString();
}

InternationalString valueNotWithinRangeMessage(const char16_t* function, const InternationalString& value,
                                               const InternationalString& minimum,
                                               const InternationalString& maximum) {
    const InternationalString format = loadMessageText(kValueNotWithinRange, function, "false", kValueRangeFallback);
    checkOccurrences(format, u"s!", 3, function, "getOccurrenceCount(formatStr, L\"s!\") == 3");
    return InternationalMsg(format, value.c_str(), minimum.c_str(), maximum.c_str()).getString();
}

std::atomic<DurationException::DurationTextFunction> g_durationText{nullptr};

}  // namespace

// --- RangeException ----------------------------------------------------------------------

RangeException::RangeException(const AbstractParamInfo* info) : m_pParamInfo(info) {}

RangeException::~RangeException() = default;

InternationalString RangeException::getParamName() const {
    if (m_pParamInfo == nullptr) {
        return {};
    }
    InternationalString name(m_pParamInfo->getName());
    if (name.empty()) {
        name = u"[" + decimal(m_pParamInfo->getId()) + u"]";
    }
    return name;
}

void RangeException::prefixWithParamName(InternationalString& message) const {
    if (m_pParamInfo != nullptr) {
        message.insert(0, getParamName() + u": ");
    }
}

void RangeException::appendNamed(InternationalString message) {
    prefixWithParamName(message);
    append(message);
}

// --- IntegerRangeException ---------------------------------------------------------------

namespace {
constexpr const char16_t* kIntegerRangeFunction = u"IntegerRangeException::IntegerRangeException";

InternationalString nameOrUnknown(const AbstractParamInfo* info, const InternationalString& name) {
    return info != nullptr ? name : InternationalString(u"Unknown");
}
}  // namespace

IntegerRangeException::IntegerRangeException(const AbstractParamInfo* info, const IntegerFormatter& formatter,
                                             std::int32_t minimum, std::int32_t maximum, std::int32_t value)
    : IntegerRangeException(info, formatter, minimum, maximum, formatter.toString(value)) {}

IntegerRangeException::IntegerRangeException(const AbstractParamInfo* info, const IntegerFormatter& formatter,
                                             std::int32_t minimum, std::int32_t maximum,
                                             const InternationalString& valueText)
    : RangeException(info) {
    append(notWithinRangeMessage(kIntegerRangeFunction, valueText, formatter.toString(minimum),
                                 formatter.toString(maximum), nameOrUnknown(info, getParamName())));
}

IntegerRangeException::IntegerRangeException(const AbstractParamInfo* info, const IntegerFormatter& formatter,
                                             std::int32_t stringId, std::int32_t minimum, std::int32_t maximum,
                                             std::int32_t value)
    : RangeException(info) {
    InternationalString message = loadMessageText(stringId, kIntegerRangeFunction, "result == TRUE");
    if (!message.empty()) {
        message += u": ";
    }
    message += notWithinRangeMessage(kIntegerRangeFunction, formatter.toString(value), formatter.toString(minimum),
                                     formatter.toString(maximum), nameOrUnknown(info, getParamName()));
    append(message);
}

// --- UnsignedIntegerRangeException -------------------------------------------------------

UnsignedIntegerRangeException::UnsignedIntegerRangeException(const AbstractParamInfo* info, std::uint32_t minimum,
                                                             std::uint32_t maximum, std::uint32_t value)
    : UnsignedIntegerRangeException(info, minimum, maximum, decimal(value)) {}

UnsignedIntegerRangeException::UnsignedIntegerRangeException(const AbstractParamInfo* info, std::uint32_t minimum,
                                                             std::uint32_t maximum,
                                                             const InternationalString& valueText)
    : RangeException(info) {
    append(notWithinRangeMessage(u"UnsignedIntegerRangeException::UnsignedIntegerRangeException", valueText,
                                 decimal(minimum), decimal(maximum),
                                 nameOrUnknown(info, getParamName())));
}

// --- DoubleRangeException ----------------------------------------------------------------

DoubleRangeException::DoubleRangeException(const AbstractParamInfo* info, const DoubleFormatter& formatter,
                                           double minimum, double maximum, double value)
    : RangeException(info) {
    constexpr const char16_t* function = u"DoubleRangeException::DoubleRangeException";
    const InternationalString format = loadMessageText(kNotWithinRange, function, "false", kDoubleRangeFallback);
    checkOccurrences(format, u"!s!", 4, function, "getOccurrenceCount(formatStr, L\"!s!\") == 4");
    append(InternationalMsg(format, formatter.toString(value).c_str(), formatter.toString(minimum).c_str(),
                            formatter.toString(maximum).c_str(), getParamName().c_str())
               .getString());
}

// --- DurationException -------------------------------------------------------------------

DurationException::DurationException(const AbstractParamInfo* info, std::int64_t minimum, std::int64_t maximum,
                                     std::int64_t value)
    : RangeException(info) {
    appendNamed(valueNotWithinRangeMessage(u"DurationException::DurationException",
                                           getTimeFormatString(info, value), getTimeFormatString(info, minimum),
                                           getTimeFormatString(info, maximum)));
}

void DurationException::setDurationTextFunction(DurationTextFunction function) {
    g_durationText.store(function, std::memory_order_release);
}

DurationException::DurationTextFunction DurationException::getDurationTextFunction() {
    return g_durationText.load(std::memory_order_acquire);
}

InternationalString DurationException::getTimeFormatString(const AbstractParamInfo* info, std::int64_t seconds) {
    const DurationTextFunction function = g_durationText.load(std::memory_order_acquire);
    InternationalString text = function != nullptr ? function(info, seconds) : decimal(seconds);
    if (text.empty()) {
        VAssertDoAssertion(u"DurationException::getTimeFormatString", __LINE__, "!timeStr.empty()");
    }
    return text;
}

// --- StringRangeException ----------------------------------------------------------------

StringRangeException::StringRangeException(const AbstractParamInfo* info, std::int32_t minimumLength,
                                           std::int32_t maximumLength, const InternationalString& text)
    : RangeException(info) {
    constexpr const char16_t* function = u"StringRangeException::StringRangeException";
    const InternationalString format =
        loadMessageText(kStringLengthNotWithinRange, function, "false", kStringLengthFallback);
    checkOccurrences(format, u"d!", 2, function, "getOccurrenceCount(formatStr, L\"d!\") == 2");
    checkOccurrences(format, u"s!", 1, function, "getOccurrenceCount(formatStr, L\"s!\") == 1");
    appendNamed(InternationalMsg(format, text.c_str(), minimumLength, maximumLength).getString());
}

// --- EnumRangeException ------------------------------------------------------------------

namespace {
constexpr const char16_t* kEnumRangeFunction = u"EnumRangeException::EnumRangeException";
}

EnumRangeException::EnumRangeException(const AbstractParamInfo* info,
                                       const std::vector<InternationalString>& allowedTexts,
                                       const InternationalString& valueText)
    : RangeException(info) {
    buildListMessage(valueText, allowedTexts);
}

EnumRangeException::EnumRangeException(const AbstractParamInfo* info, const std::vector<Choice>& choices,
                                       std::int32_t value)
    : RangeException(info) {
    std::vector<InternationalString> allowed;
    allowed.reserve(choices.size());
    for (const Choice& choice : choices) {
        allowed.push_back(choice.second + u"(" + decimal(choice.first) + u")");
    }
    buildListMessage(decimal(value), allowed);
}

EnumRangeException::EnumRangeException(const AbstractParamInfo* info, const std::vector<std::int32_t>& stringIds,
                                       const InternationalString& valueText)
    : RangeException(info) {
    std::vector<InternationalString> allowed;
    allowed.reserve(stringIds.size());
    for (const std::int32_t id : stringIds) {
        allowed.push_back(loadParamText(id));
    }
    buildListMessage(valueText, allowed);
}

EnumRangeException::EnumRangeException(const AbstractParamInfo* info, const InternationalString& minimumText,
                                       const InternationalString& maximumText, const InternationalString& valueText)
    : RangeException(info) {
    appendNamed(valueNotWithinRangeMessage(kEnumRangeFunction, valueText, minimumText, maximumText));
}

void EnumRangeException::buildListMessage(const InternationalString& valueText,
                                          const std::vector<InternationalString>& allowed) {
    const InternationalString format =
        loadMessageText(kInvalidValueAllowed, kEnumRangeFunction, "false", kInvalidValueFallback);
    appendNamed(formatString(format, valueText.c_str()) + joinTexts(allowed));
}

// --- DateRangeException ------------------------------------------------------------------

DateRangeException::DateRangeException(const AbstractParamInfo* info, std::int32_t day, std::int32_t month,
                                       std::int32_t year)
    : RangeException(info) {
    const InternationalString format =
        loadMessageText(kInvalidDateWithYear, u"DateRangeException::DateRangeException", "false");
    appendNamed(InternationalMsg(format, day, month, year).getString());
}

DateRangeException::DateRangeException(const AbstractParamInfo* info, std::int32_t day, std::int32_t month)
    : RangeException(info) {
    const InternationalString format = loadMessageText(kInvalidDate, u"DateRangeException::DateRangeException", "false");
    appendNamed(InternationalMsg(format, day, month).getString());
}

// --- EmptyRangeException, DefaultValueException ------------------------------------------

EmptyRangeException::EmptyRangeException() : RangeException(nullptr) {
    append(loadMessageText(kValueMustBeDefined, u"EmptyRangeException::EmptyRangeException", "false"));
}

DefaultValueException::DefaultValueException() : BaseException(u"Default value exception ") {}
