#pragma once

#include "Utils/Model/VParam/Time/DateOnlyParamInfo.h"
#include "Utils/Model/Base/DateOnlyType.h"
#include "Utils/Model/VParam/Time/TObjParam.h"

class TimeType;

// An observable calendar date. Empty when the date is empty; dates outside the
// description's limits are refused with DateRangeException.
class DateOnlyParam : public TObjParam<DateOnlyType> {
public:
    explicit DateOnlyParam(const DateOnlyParamInfo& info);
    DateOnlyParam(const DateOnlyParamInfo& info, const TimeType& time);
    // An invalid date is a broken precondition and gives an empty parameter.
    DateOnlyParam(const DateOnlyParamInfo& info, const DateOnlyType& date);
    DateOnlyParam(const DateOnlyParamInfo& info, int day, int month, int year);
    DateOnlyParam(const DateOnlyParam& other) = default;

    DateOnlyType getDate() const { return getValue(); }
    int getDay() const { return getValue().getDay(); }
    int getMonth() const { return getValue().getMonth(); }
    int getYear() const { return getValue().getYear(); }

    // Validates, then stores the date (and notifies when asked) when it differs or the
    // parameter is empty.
    bool setValue(const DateOnlyType& date, bool notify) override;
    bool setDate(const DateOnlyType& date, bool notify) { return setValue(date, notify); }
    bool setDate(int day, int month, int year);
    DateOnlyParam& operator=(const DateOnlyType& date);
    DateOnlyParam& operator=(const DateOnlyParam& other);
    // Today (validated); nothing when the parameter already holds it.
    bool setToday();

    bool displayYear() const { return info().displayYear(); }

    // An empty date, or a valid one within the description's limits.
    bool isValid(const DateOnlyType& date) const override;
    void validateValue(const DateOnlyType& date) const override;
    bool resetToInitialValue() override;
    bool fromString(const char16_t* text) override;
    InternationalString toString() const override;
    int getMaxFieldLength() const override { return 80; }
    std::unique_ptr<VParam> clone() const override;
    using VParam::accept;
    void accept(VParamVisitor& visitor) override;

    // Reads what stringFromDateOnlyType writes: the locale's short date (day, month and
    // year in the locale's order), or a day with a month name; a missing year is this
    // year's; a two-digit year 00-70 means 2000-2070, 71-99 1971-1999. The empty text
    // gives the empty date; anything else that is no date raises FormatException.
    static DateOnlyType dateOnlyTypeFromString(const char16_t* text);
    // The empty text for an empty (or invalid) date.
    static InternationalString stringFromDateOnlyType(const DateOnlyType& date, bool displayYear);
    // "%x" (the locale's short date) with the year, else day, date separator, month name.
    static InternationalString getDateFormatStr(bool displayYear);
    InternationalString getDateFormatStr() const { return getDateFormatStr(displayYear()); }

    static const DateOnlyParamInfo& getUnassociatedDateOnlyParamInfo();

private:
    const DateOnlyParamInfo& info() const { return static_cast<const DateOnlyParamInfo&>(getVParamInfo()); }
};
