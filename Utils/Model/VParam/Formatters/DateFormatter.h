#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "Utils/Model/Base/InternationalString.h"

class CharValidator;
class TimeType;

// Turns time stamps into text with a strftime-style format (see TimeTextWriter) and reads
// the numbers of a date or time text back. Formatters are held by value.
class DateFormatter {
public:
    virtual ~DateFormatter() = default;

    // Seconds read from the text (see the subclasses).
    virtual std::int64_t fromString(const char16_t* text) const = 0;
    // toFormattedString with this formatter's format, which must not be empty.
    virtual InternationalString toString(const TimeType& time) const;
    virtual int getMaxFieldLength() const = 0;
    // A new DateValidator (caller owns it).
    virtual std::unique_ptr<CharValidator> createValidator() const;

    const InternationalString& getFormat() const { return m_format; }

    // The stamp's user-perceived wall clock written with the format; the empty text for
    // an empty stamp (or one whose wall clock is 1970-01-01 00:00:00), for an empty format,
    // and for a result longer than 63 characters.
    static InternationalString toFormattedString(const TimeType& time, std::u16string_view format);

protected:
    explicit DateFormatter(InternationalString format) : m_format(std::move(format)) {}
    DateFormatter(const DateFormatter&) = default;
    DateFormatter(DateFormatter&&) noexcept = default;
    DateFormatter& operator=(const DateFormatter&) = default;
    DateFormatter& operator=(DateFormatter&&) noexcept = default;

    // Reads the first `count` runs of decimal digits that the text holds (each pair
    // separated by at least one other character) into out[0..count-1]; with fewer runs
    // all stay 0. Runs beyond the int range read as the largest int. The separators
    // argument is not used: any non-digit separates.
    static void parseIntoInts(std::u16string_view text, std::u16string_view separators, int* out, int count);

private:
    InternationalString m_format;
};

// Dates of the year 2000 given as day and month: a per-year date such as the start of a
// season. Reads to seconds from 1 January 2000.
class DateOnlyFormatter : public DateFormatter {
public:
    // An empty text raises EmptyRangeException; a day and month that form no date of
    // 2000 raise DateRangeException.
    std::int64_t fromString(const char16_t* text) const override;
    int getMaxFieldLength() const override { return 6; }
    virtual int getDayIndex() const = 0;
    virtual int getMonthIndex() const = 0;

    // The locale's date separator, read on first use and kept.
    static const InternationalString& getDelimiters();
    // Seconds from 1 January 2000 to that day of 2000, or -1 when there is no such day.
    static std::int64_t calculateTimeInSeconds(int day, int month);

protected:
    using DateFormatter::DateFormatter;
};

class DDMMDateFormatter : public DateOnlyFormatter {
public:
    // Writes the locale's short date ("%x").
    DDMMDateFormatter() : DateOnlyFormatter(u"%x") {}
    int getDayIndex() const override { return 0; }
    int getMonthIndex() const override { return 1; }
};

// Date and time texts: six numbers in the order the subclass gives.
class TimeDateFormatter : public DateFormatter {
public:
    // The wall clock of the text as seconds from 1970-01-01 00:00:00. An empty text raises
    // EmptyRangeException; a year outside 1400 to 9999 (after two-digit years are
    // completed: 00-70 mean 2000-2070, 71-99 mean 1971-1999) raises DateRangeException; a
    // text whose fields do not form that date and time (31 February, hour 24, fewer than
    // six numbers) raises FormatException.
    std::int64_t fromString(const char16_t* text) const override;
    int getMaxFieldLength() const override { return 64; }
    virtual int getHourIndex() const = 0;
    virtual int getMinuteIndex() const = 0;
    virtual int getSecondIndex() const = 0;
    virtual int getDayIndex() const = 0;
    virtual int getMonthIndex() const = 0;
    virtual int getYearIndex() const = 0;

    // A blank, then the locale's date and time separators; read on first use and kept.
    static const InternationalString& getDelimiters();

protected:
    using DateFormatter::DateFormatter;
};

class TimeDDMMYYFormatter : public TimeDateFormatter {
public:
    explicit TimeDDMMYYFormatter(InternationalString format) : TimeDateFormatter(std::move(format)) {}
    int getHourIndex() const override { return 0; }
    int getMinuteIndex() const override { return 1; }
    int getSecondIndex() const override { return 2; }
    int getDayIndex() const override { return 3; }
    int getMonthIndex() const override { return 4; }
    int getYearIndex() const override { return 5; }
};

// Day, month, four-digit year, hours, minutes, seconds: the form of log lines, of time
// parameters in device streams and in the user interface.
class DDMMYYYYHHMMSSFormatter : public TimeDateFormatter {
public:
    // Writes with getFormatString, taken afresh for every text so that the separators
    // follow the locale as it is when the text is written.
    DDMMYYYYHHMMSSFormatter() : TimeDateFormatter(getFormatString()), m_followsLocale(true) {}
    explicit DDMMYYYYHHMMSSFormatter(InternationalString format) : TimeDateFormatter(std::move(format)) {}

    InternationalString toString(const TimeType& time) const override;
    int getHourIndex() const override { return 3; }
    int getMinuteIndex() const override { return 4; }
    int getSecondIndex() const override { return 5; }
    int getDayIndex() const override { return 0; }
    int getMonthIndex() const override { return 1; }
    int getYearIndex() const override { return 2; }

    // "%d/%m/%Y %H:%M:%S" with the locale's date and time separators.
    static InternationalString getFormatString();

private:
    bool m_followsLocale = false;
};
