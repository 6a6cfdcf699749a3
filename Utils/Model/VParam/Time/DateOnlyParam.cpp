#include "Utils/Model/VParam/Time/DateOnlyParam.h"

#include <array>
#include <limits>
#include <vector>

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Formatters/FormatterErrors.h"
#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/Base/TextScan.h"
#include "Utils/Model/VParam/Formatters/TimeTextWriter.h"
#include "Utils/Model/Base/CivilCalendar.h"
#include "Utils/Model/Base/TimeType.h"
#include "Utils/Model/VParam/VParamVisitor.h"

namespace {

// The writer's buffer held 80 characters with the terminator.
constexpr std::size_t kMaxDateTextLength = 79;

constexpr std::array<std::u16string_view, 12> kMonthNames = {
    u"january", u"february", u"march",     u"april",   u"may",      u"june",
    u"july",    u"august",   u"september", u"october", u"november", u"december"};

bool isLetter(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
}

// 1..12 for a month name or an abbreviation of at least three letters, else 0.
int monthFromWord(std::u16string_view word) {
    if (word.size() < 3) {
        return 0;
    }
    for (std::size_t month = 0; month < kMonthNames.size(); ++month) {
        const std::u16string_view name = kMonthNames[month];
        if (word.size() > name.size()) {
            continue;
        }
        bool matches = true;
        for (std::size_t i = 0; i < word.size() && matches; ++i) {
            matches = TextScan::asciiLower(word[i]) == name[i];
        }
        if (matches) {
            return static_cast<int>(month) + 1;
        }
    }
    return 0;
}

struct DateNumber {
    int value = 0;
    std::size_t digits = 0;
};

// A year as written: two digits or fewer are completed as the date-and-time texts are.
int completeYear(const DateNumber& year) {
    if (year.digits <= 2) {
        return year.value + (year.value < 71 ? 2000 : 1900);
    }
    return year.value;
}

[[noreturn]] void refuse(const char16_t* text) {
    FormatterErrors::throwFormat(InternationalString(text), "DateOnlyParam", 81);
}

}  // namespace

DateOnlyParam::DateOnlyParam(const DateOnlyParamInfo& info) : TObjParam<DateOnlyType>(info, DateOnlyType()) {}

DateOnlyParam::DateOnlyParam(const DateOnlyParamInfo& info, const TimeType& time)
    : TObjParam<DateOnlyType>(info, DateOnlyType(time)) {}

DateOnlyParam::DateOnlyParam(const DateOnlyParamInfo& info, const DateOnlyType& date)
    : TObjParam<DateOnlyType>(info, date) {
    if (!date.isValid()) {
        VAssertDoAssertion(u"DateOnlyParam::DateOnlyParam", __LINE__, "false");
        storeValue(DateOnlyType());
    }
}

DateOnlyParam::DateOnlyParam(const DateOnlyParamInfo& info, int day, int month, int year)
    : DateOnlyParam(info, DateOnlyType(day, month, year)) {}

bool DateOnlyParam::setValue(const DateOnlyType& date, bool notify) {
    validateValue(date);
    if (date == getValue() && !isEmpty()) {
        return false;
    }
    storeValue(date);
    if (notify) {
        notifyListenersOfChange();
    }
    return true;
}

bool DateOnlyParam::setDate(int day, int month, int year) {
    return setDate(DateOnlyType(day, month, year), true);
}

DateOnlyParam& DateOnlyParam::operator=(const DateOnlyType& date) {
    setDate(date, true);
    return *this;
}

DateOnlyParam& DateOnlyParam::operator=(const DateOnlyParam& other) {
    if (this != &other) {
        setDate(other.getValue(), true);
    }
    return *this;
}

bool DateOnlyParam::setToday() {
    const DateOnlyType today = DateOnlyType::getToday();
    validateValue(today);
    if (today == getValue() && !isEmpty()) {
        return false;
    }
    storeValue(today);
    notifyListenersOfChange();
    return true;
}

bool DateOnlyParam::isValid(const DateOnlyType& date) const {
    if (date.isEmpty()) {
        return true;
    }
    return date.isValid() && !(date < info().getMinimum()) && !(info().getMaximum() < date);
}

void DateOnlyParam::validateValue(const DateOnlyType& date) const {
    if (isValid(date)) {
        return;
    }
    if (displayYear()) {
        FormatterErrors::throwDateRange(&getVParamInfo(), date.getDay(), date.getMonth(), date.getYear(),
                                        "DateOnlyParam", 166);
    }
    FormatterErrors::throwDateRange(&getVParamInfo(), date.getDay(), date.getMonth(), "DateOnlyParam", 170);
}

bool DateOnlyParam::resetToInitialValue() {
    return setDate(DateOnlyType(), true);
}

bool DateOnlyParam::fromString(const char16_t* text) {
    return setDate(dateOnlyTypeFromString(text), true);
}

InternationalString DateOnlyParam::toString() const {
    return stringFromDateOnlyType(getValue(), displayYear());
}

std::unique_ptr<VParam> DateOnlyParam::clone() const {
    return std::make_unique<DateOnlyParam>(*this);
}

void DateOnlyParam::accept(VParamVisitor& visitor) {
    visitor.visit(*this, &VParamVisitor::visitDateOnlyParam);
}

DateOnlyType DateOnlyParam::dateOnlyTypeFromString(const char16_t* text) {
    if (text == nullptr) {
        return DateOnlyType();
    }
    const std::u16string_view view(text);
    std::vector<DateNumber> numbers;
    int namedMonth = 0;
    for (std::size_t pos = 0; pos < view.size();) {
        const std::size_t start = pos;
        if (TextScan::isDecimalDigit(view[pos])) {
            while (pos < view.size() && TextScan::isDecimalDigit(view[pos])) {
                ++pos;
            }
            if (numbers.size() == 3) {
                refuse(text);
            }
            numbers.push_back(DateNumber{
                static_cast<int>(TextScan::digitRunValue(view.substr(start, pos - start), std::numeric_limits<int>::max())),
                pos - start});
        } else if (isLetter(view[pos])) {
            while (pos < view.size() && isLetter(view[pos])) {
                ++pos;
            }
            const int month = monthFromWord(view.substr(start, pos - start));
            if (month == 0 || namedMonth != 0) {
                refuse(text);
            }
            namedMonth = month;
        } else {
            ++pos;
        }
    }
    if (numbers.empty()) {
        if (namedMonth != 0) {
            refuse(text);
        }
        return DateOnlyType();  // the text of the empty date, or separators only
    }
    const int thisYear = DateOnlyType::getToday().getYear();
    int day = 0;
    int month = 0;
    int year = thisYear;
    if (namedMonth != 0) {
        month = namedMonth;
        if (numbers.size() > 2) {
            refuse(text);
        }
        day = numbers[0].value;
        if (numbers.size() == 2) {
            // A leading number that cannot be a day is the year ("2024 Mar 5").
            const bool yearFirst = numbers[0].digits > 2;
            day = numbers[yearFirst ? 1 : 0].value;
            year = completeYear(numbers[yearFirst ? 0 : 1]);
        }
    } else {
        if (numbers.size() < 2) {
            refuse(text);
        }
        const LocaleSettings::DateFormat order = LocaleInfo::getDateFormatEnum();
        if (order == LocaleSettings::YearMonthDay && numbers.size() == 3) {
            year = completeYear(numbers[0]);
            month = numbers[1].value;
            day = numbers[2].value;
        } else {
            const bool monthFirst = order != LocaleSettings::DayMonthYear;
            day = numbers[monthFirst ? 1 : 0].value;
            month = numbers[monthFirst ? 0 : 1].value;
            if (numbers.size() == 3) {
                year = completeYear(numbers[2]);
            }
        }
    }
    if (!CivilCalendar::isValidDate(year, month, day)) {
        refuse(text);
    }
    return DateOnlyType(day, month, year);
}

InternationalString DateOnlyParam::stringFromDateOnlyType(const DateOnlyType& date, bool displayYear) {
    if (date.isEmpty() || !date.isValid()) {
        return InternationalString();
    }
    CivilCalendar::CivilDateTime fields;
    fields.year = date.getYear();
    fields.month = date.getMonth();
    fields.day = date.getDay();
    fields.dayOfWeek = CivilCalendar::weekdayFromDays(date.getDateInSeconds() / CivilCalendar::kSecondsPerDay);
    InternationalString text = TimeTextWriter::format(fields, getDateFormatStr(displayYear));
    if (text.size() > kMaxDateTextLength) {
        return InternationalString();
    }
    return text;
}

InternationalString DateOnlyParam::getDateFormatStr(bool displayYear) {
    if (displayYear) {
        return u"%x";
    }
    return u"%d" + TimeTextWriter::escapeLiteral(LocaleInfo::getDateDelimiter()) + u"%b";
}

const DateOnlyParamInfo& DateOnlyParam::getUnassociatedDateOnlyParamInfo() {
    static const DateOnlyParamInfo info(21, 0, 0, nullptr, false, false, true, false);
    return info;
}
