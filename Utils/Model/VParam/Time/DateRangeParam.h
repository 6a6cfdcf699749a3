#pragma once

#include <cstddef>
#include <memory>

#include "Utils/Model/VParam/Time/DateRange.h"
#include "Utils/Model/VParam/Time/DateRangeParamInfo.h"
#include "Utils/Model/VParam/Time/TObjParam.h"

// An observable range of days, such as a holiday period, shown as "start - end" with the
// description's choice of showing the year.
class DateRangeParam : public TObjParam<DateRange> {
public:
    static constexpr const char16_t* s_separatorStr = u" - ";

    explicit DateRangeParam(const DateRangeParamInfo& info);
    DateRangeParam(const DateRangeParamInfo& info, const DateRange& range);
    DateRangeParam(const DateRangeParam&) = default;
    DateRangeParam& operator=(const DateRangeParam& other);
    // Sets the range (completed by DateRange's assignment) with notification.
    DateRangeParam& operator=(const DateRange& range);

    const DateOnlyType& getStart() const { return storage().getStart(); }
    const DateOnlyType& getEnd() const { return storage().getEnd(); }
    const DateOnlyType& getItem(std::size_t index) const { return storage().getItem(index); }

    // Replace one end, as given (no completion), notifying when it changed.
    bool setStartDate(const DateOnlyType& date) { return setItem(DateRange::kStart, date); }
    bool setEndDate(const DateOnlyType& date) { return setItem(DateRange::kEnd, date); }
    bool setItem(std::size_t index, const DateOnlyType& date);
    // Sets the range of the two dates with notification.
    bool setDateRange(const DateOnlyType& start, const DateOnlyType& end);

    // Completes a range given by one day first, so that setting the range already held
    // changes nothing.
    bool setValue(const DateRange& range, bool notify) override;

    // Empty when the start is empty; raises std::bad_cast for a description of another kind.
    InternationalString toString() const override;
    // "start - end", each a date; the empty text clears. A text without the separator is
    // a broken precondition and clears; a date that does not read raises FormatException.
    bool fromString(const char16_t* text) override;
    int getMaxFieldLength() const override;
    // Ranges have no initial value to return to.
    bool resetToInitialValue() override { return false; }
    std::unique_ptr<VParam> clone() const override;
};
