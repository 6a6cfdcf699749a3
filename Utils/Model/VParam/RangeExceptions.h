#pragma once

#include "Utils/Model/CoreUtils/BaseException.h"

#include <cstdint>
#include <utility>
#include <vector>

class AbstractParamInfo;
class DoubleFormatter;
class IntegerFormatter;

// A value that a parameter cannot take. The message is built once, in the constructor,
// in the user's language, and names the parameter; the parameter keeps its old value.
class RangeException : public BaseException {
public:
    RangeException(const RangeException&) = default;
    RangeException(RangeException&&) noexcept = default;
    RangeException& operator=(const RangeException&) = default;
    RangeException& operator=(RangeException&&) noexcept = default;
    ~RangeException() override;

    const char16_t* getExceptionName() const override { return u"RangeException"; }
    // The description of the parameter concerned, or null.
    const AbstractParamInfo* getParamInfo() const { return m_pParamInfo; }

protected:
    explicit RangeException(const AbstractParamInfo* info);

    // The info's name, "[id]" when the name is empty, or the empty text without an info.
    InternationalString getParamName() const;
    // Puts the parameter name and ": " in front of the message (with an info only).
    void prefixWithParamName(InternationalString& message) const;
    // Appends the message, named when there is an info.
    void appendNamed(InternationalString message);

private:
    const AbstractParamInfo* m_pParamInfo;
};

// A value outside an integer range: "%4!s!:  (%1!s!) is not within range [%2!s!, %3!s!]".
class IntegerRangeException : public RangeException {
public:
    IntegerRangeException(const AbstractParamInfo* info, const IntegerFormatter& formatter, std::int32_t minimum,
                          std::int32_t maximum, std::int32_t value);
    IntegerRangeException(const AbstractParamInfo* info, const IntegerFormatter& formatter, std::int32_t minimum,
                          std::int32_t maximum, const InternationalString& valueText);
    // The text of `stringId` and ": " before the message of the first form.
    IntegerRangeException(const AbstractParamInfo* info, const IntegerFormatter& formatter, std::int32_t stringId,
                          std::int32_t minimum, std::int32_t maximum, std::int32_t value);
    const char16_t* getExceptionName() const override { return u"IntegerRangeException"; }
};

// The same for unsigned values, in unsigned decimal.
class UnsignedIntegerRangeException : public RangeException {
public:
    UnsignedIntegerRangeException(const AbstractParamInfo* info, std::uint32_t minimum, std::uint32_t maximum,
                                  std::uint32_t value);
    UnsignedIntegerRangeException(const AbstractParamInfo* info, std::uint32_t minimum, std::uint32_t maximum,
                                  const InternationalString& valueText);
    const char16_t* getExceptionName() const override { return u"UnsignedIntegerRangeException"; }
};

// A value outside a double range, the numbers as the double formatter writes them.
class DoubleRangeException : public RangeException {
public:
    DoubleRangeException(const AbstractParamInfo* info, const DoubleFormatter& formatter, double minimum,
                         double maximum, double value);
    const char16_t* getExceptionName() const override { return u"DoubleRangeException"; }
};

// A duration (seconds) outside its range, the numbers as duration texts, named.
class DurationException : public RangeException {
public:
    DurationException(const AbstractParamInfo* info, std::int64_t minimum, std::int64_t maximum, std::int64_t value);
    const char16_t* getExceptionName() const override { return u"DurationException"; }

    // The duration parameters own the text form of durations ("with the info's format mask
    // when the info is a duration info, else hours, minutes and seconds"); they install it
    // here when they are loaded. Until then the seconds are written in decimal.
    using DurationTextFunction = InternationalString (*)(const AbstractParamInfo* info, std::int64_t seconds);
    static void setDurationTextFunction(DurationTextFunction function);
    static DurationTextFunction getDurationTextFunction();

private:
    static InternationalString getTimeFormatString(const AbstractParamInfo* info, std::int64_t seconds);
};

// A text whose length is outside the allowed lengths, named.
class StringRangeException : public RangeException {
public:
    StringRangeException(const AbstractParamInfo* info, std::int32_t minimumLength, std::int32_t maximumLength,
                         const InternationalString& text);
    const char16_t* getExceptionName() const override { return u"StringRangeException"; }
};

// A value that is none of the allowed ones: "Invalid value (%s) Allowed values are:" and
// the allowed values joined by ", " (directly after the colon), named.
class EnumRangeException : public RangeException {
public:
    using Choice = std::pair<std::int32_t, InternationalString>;

    EnumRangeException(const AbstractParamInfo* info, const std::vector<InternationalString>& allowedTexts,
                       const InternationalString& valueText);
    // Each allowed value as its text followed by "(number)"; the value in signed decimal.
    EnumRangeException(const AbstractParamInfo* info, const std::vector<Choice>& choices, std::int32_t value);
    // The allowed values as the user texts of the string numbers.
    EnumRangeException(const AbstractParamInfo* info, const std::vector<std::int32_t>& stringIds,
                       const InternationalString& valueText);
    // "Value (%1!s!) is not within range [%2!s!, %3!s!]" with the given texts, named.
    EnumRangeException(const AbstractParamInfo* info, const InternationalString& minimumText,
                       const InternationalString& maximumText, const InternationalString& valueText);
    const char16_t* getExceptionName() const override { return u"EnumRangeException"; }

private:
    void buildListMessage(const InternationalString& valueText, const std::vector<InternationalString>& allowed);
};

// An impossible date, named.
class DateRangeException : public RangeException {
public:
    DateRangeException(const AbstractParamInfo* info, std::int32_t day, std::int32_t month, std::int32_t year);
    DateRangeException(const AbstractParamInfo* info, std::int32_t day, std::int32_t month);
    const char16_t* getExceptionName() const override { return u"DateRangeException"; }
};

// A value that must be present: "Value must be defined"; no parameter info.
class EmptyRangeException : public RangeException {
public:
    EmptyRangeException();
    const char16_t* getExceptionName() const override { return u"EmptyRangeException"; }
};

// A bad default value.
class DefaultValueException : public BaseException {
public:
    DefaultValueException();
    const char16_t* getExceptionName() const override { return u"DefaultValueException"; }
};
