#pragma once

#include "Utils/Model/VParam/CharValidator.h"

// Filters typing into date, time and duration fields: digits and the field's delimiters,
// a minus sign only as the first character, and no field (the text after the last
// delimiter) wider than the maximum width.
class GeneralTimeDateValidator : public CharInStringValidator {
public:
    std::unique_ptr<CharValidator> clone() const override;
    bool isInputCharAcceptable(std::uint32_t& character, std::uint32_t flags, const InternationalString& text,
                               std::int32_t position) const override;

    // Whether the character's lower-case form is one of the delimiters.
    bool isDelimiter(std::uint32_t character) const;

    const InternationalString& getDelimiters() const { return m_delimiters; }
    int getMaxFieldCount() const { return m_maxFieldCount; }
    int getMaxFieldWidth() const { return m_maxFieldWidth; }

protected:
    GeneralTimeDateValidator(const InternationalString& delimiters, int maxFieldCount, int maxFieldWidth);

private:
    InternationalString m_delimiters;
    int m_maxFieldCount;  // kept for callers; the acceptance rule does not use it
    int m_maxFieldWidth;
};

// Day and month fields of two digits with the locale's date separator.
class DateValidator : public GeneralTimeDateValidator {
public:
    DateValidator();
    std::unique_ptr<CharValidator> clone() const override;
};

// Duration and time-of-day fields: the time separator, a minus sign for durations that
// may be negative, and for a time of day the locale's morning and afternoon markers.
class TimeValidator : public GeneralTimeDateValidator {
public:
    TimeValidator(bool timeOfDay, bool negativeAllowed);
    std::unique_ptr<CharValidator> clone() const override;

    using GeneralTimeDateValidator::getMaxFieldWidth;
    static InternationalString getAllowedChars(bool timeOfDay, bool negativeAllowed);
    static int getMaxFieldWidth(bool timeOfDay, bool negativeAllowed);
};

// Date and time fields of up to four digits with the locale's date and time separators.
class DateTimeValidator : public GeneralTimeDateValidator {
public:
    DateTimeValidator();
    std::unique_ptr<CharValidator> clone() const override;
};
