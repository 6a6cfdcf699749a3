#include "Utils/Model/VParam/Formatters/DateFormatter.h"

#include <limits>
#include <vector>

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Formatters/FormatterErrors.h"
#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/Base/TextScan.h"
#include "Utils/Model/VParam/Formatters/TimeDateValidators.h"
#include "Utils/Model/VParam/Formatters/TimeTextWriter.h"
#include "Utils/Model/Base/CivilCalendar.h"
#include "Utils/Model/Base/TimeType.h"

namespace {

// The runtime formatter's buffer held 64 characters with the terminator.
constexpr std::size_t kMaxFormattedLength = 63;

}  // namespace

InternationalString DateFormatter::toString(const TimeType& time) const {
    if (m_format.empty()) {
        VAssertDoAssertion(u"DateFormatter::toString", __LINE__, "m_format.GetLength() > 0");
    }
    return toFormattedString(time, m_format);
}

std::unique_ptr<CharValidator> DateFormatter::createValidator() const {
    return std::make_unique<DateValidator>();
}

InternationalString DateFormatter::toFormattedString(const TimeType& time, std::u16string_view format) {
    const std::int64_t wallClock = time.getUserPerceivedTime();
    if (wallClock == 0) {
        return InternationalString();
    }
    if (format.empty()) {
        VAssertDoAssertion(u"DateFormatter::toFormattedString", __LINE__, "INTERNATIONAL_STRLEN(format) > 0");
        return InternationalString();
    }
    InternationalString text = TimeTextWriter::format(CivilCalendar::civilFromSeconds(wallClock), format);
    if (text.size() > kMaxFormattedLength) {
        return InternationalString();
    }
    return text;
}

void DateFormatter::parseIntoInts(std::u16string_view text, std::u16string_view /*separators*/, int* out,
                                  int count) {
    for (int i = 0; i < count; ++i) {
        out[i] = 0;
    }
    std::vector<int> runs;
    std::size_t pos = 0;
    while (pos < text.size() && static_cast<int>(runs.size()) < count) {
        if (!TextScan::isDecimalDigit(text[pos])) {
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        while (pos < text.size() && TextScan::isDecimalDigit(text[pos])) {
            ++pos;
        }
        runs.push_back(static_cast<int>(TextScan::digitRunValue(text.substr(start, pos - start),
                                                                std::numeric_limits<int>::max())));
    }
    if (static_cast<int>(runs.size()) == count) {
        for (int i = 0; i < count; ++i) {
            out[i] = runs[static_cast<std::size_t>(i)];
        }
    }
}

const InternationalString& DateOnlyFormatter::getDelimiters() {
    static const InternationalString delimiters = LocaleInfo::getDateDelimiter();
    if (delimiters.empty()) {
        VAssertDoAssertion(u"DateOnlyFormatter::getDelimiters", __LINE__, "m_delimiters.GetLength() > 0");
    }
    return delimiters;
}

std::int64_t DateOnlyFormatter::calculateTimeInSeconds(int day, int month) {
    if (!CivilCalendar::isValidDate(2000, month, day)) {
        return -1;
    }
    return (CivilCalendar::daysFromCivil(2000, month, day) - CivilCalendar::daysFromCivil(2000, 1, 1)) *
           CivilCalendar::kSecondsPerDay;
}

std::int64_t DateOnlyFormatter::fromString(const char16_t* text) const {
    if (text == nullptr || *text == u'\0') {
        FormatterErrors::throwEmptyRange("DateFormatter", 196);
    }
    // Day and month alone: the text holds two numbers.
    int numbers[2] = {0, 0};
    parseIntoInts(text, getDelimiters(), numbers, 2);
    const int day = numbers[getDayIndex()];
    const int month = numbers[getMonthIndex()];
    const std::int64_t seconds = calculateTimeInSeconds(day, month);
    if (seconds < 0) {
        FormatterErrors::throwDateRange(day, month, "DateFormatter", 205);
    }
    return seconds;
}

const InternationalString& TimeDateFormatter::getDelimiters() {
    static const InternationalString delimiters = u" " + LocaleInfo::getDateAndTimeDelimiters();
    if (delimiters.empty()) {
        VAssertDoAssertion(u"TimeDateFormatter::getDelimiters", __LINE__, "m_delimiters.GetLength() > 0");
    }
    return delimiters;
}

std::int64_t TimeDateFormatter::fromString(const char16_t* text) const {
    if (text == nullptr || *text == u'\0') {
        FormatterErrors::throwEmptyRange("DateFormatter", 263);
    }
    int numbers[6] = {0, 0, 0, 0, 0, 0};
    parseIntoInts(text, getDelimiters(), numbers, 6);
    const int day = numbers[getDayIndex()];
    const int month = numbers[getMonthIndex()];
    int year = numbers[getYearIndex()];
    const int hour = numbers[getHourIndex()];
    const int minute = numbers[getMinuteIndex()];
    const int second = numbers[getSecondIndex()];
    if (year < 100) {
        year += year < 71 ? 2000 : 1900;
    }
    // The fields are normalised as the C runtime's calendar conversion does (month 13 is
    // January of the next year); every count is far inside 64 bits.
    const std::int64_t monthIndex = static_cast<std::int64_t>(month) - 1;
    const std::int64_t normalisedYear = year + CivilCalendar::floorDiv(monthIndex, 12);
    const std::int64_t normalisedMonth = CivilCalendar::floorMod(monthIndex, 12) + 1;
    const std::int64_t days = CivilCalendar::daysFromCivil(normalisedYear, normalisedMonth, 1) + day - 1;
    const std::int64_t wallClock = days * CivilCalendar::kSecondsPerDay + static_cast<std::int64_t>(hour) * 3600 +
                                   static_cast<std::int64_t>(minute) * 60 + second;
    const CivilCalendar::CivilDateTime fields = CivilCalendar::civilFromSeconds(wallClock);
    if (year < CivilCalendar::kMinYear || year > CivilCalendar::kMaxYear || fields.year < CivilCalendar::kMinYear ||
        fields.year > CivilCalendar::kMaxYear) {
        FormatterErrors::throwDateRange(day, month, year, "DateFormatter", 289);
    }
    if (fields.year != year || fields.month != month || fields.day != day || fields.hour != hour ||
        fields.minute != minute || fields.second != second) {
        FormatterErrors::throwFormat(InternationalString(text), "DateFormatter", 304);
    }
    return wallClock;
}

InternationalString DDMMYYYYHHMMSSFormatter::toString(const TimeType& time) const {
    if (m_followsLocale) {
        return toFormattedString(time, getFormatString());
    }
    return TimeDateFormatter::toString(time);
}

InternationalString DDMMYYYYHHMMSSFormatter::getFormatString() {
    const InternationalString date = TimeTextWriter::escapeLiteral(LocaleInfo::getDateDelimiter());
    const InternationalString time = TimeTextWriter::escapeLiteral(LocaleInfo::getTimeDelimiter());
    return u"%d" + date + u"%m" + date + u"%Y %H" + time + u"%M" + time + u"%S";
}
