#include "Utils/Model/VParam/Time/DateRangeParam.h"

#include <string_view>

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Time/DateOnlyParam.h"

namespace {
// Each of the two dates may take up to 80 characters.
constexpr int kDatesFieldLength = 160;
}  // namespace

DateRangeParam::DateRangeParam(const DateRangeParamInfo& info) : TObjParam<DateRange>(info, DateRange()) {}

DateRangeParam::DateRangeParam(const DateRangeParamInfo& info, const DateRange& range)
    : TObjParam<DateRange>(info, range) {}

DateRangeParam& DateRangeParam::operator=(const DateRangeParam& other) {
    if (this != &other) {
        (void)setValue(other.getValue(), true);
    }
    return *this;
}

DateRangeParam& DateRangeParam::operator=(const DateRange& range) {
    (void)setValue(range, true);
    return *this;
}

bool DateRangeParam::setValue(const DateRange& range, bool notify) {
    DateRange completed;
    completed = range;
    return TObjParam<DateRange>::setValue(completed, notify);
}

bool DateRangeParam::setItem(std::size_t index, const DateOnlyType& date) {
    if (storage().getItem(index) == date) {
        return false;
    }
    storage().setItem(index, date);
    notifyListenersOfChange();
    return true;
}

bool DateRangeParam::setDateRange(const DateOnlyType& start, const DateOnlyType& end) {
    return setValue(DateRange(start, end), true);
}

InternationalString DateRangeParam::toString() const {
    if (getStart().isEmpty()) {
        return {};
    }
    const bool showYear = dynamic_cast<const DateRangeParamInfo&>(getVParamInfo()).showYear();
    return DateOnlyParam::stringFromDateOnlyType(getStart(), showYear) + s_separatorStr +
           DateOnlyParam::stringFromDateOnlyType(getEnd(), showYear);
}

bool DateRangeParam::fromString(const char16_t* text) {
    const std::u16string_view given = text != nullptr ? std::u16string_view(text) : std::u16string_view();
    if (given.empty()) {
        return clear();
    }
    const std::size_t split = given.find(s_separatorStr);
    if (split == std::u16string_view::npos) {
        VAssertDoAssertion(u"DateRangeParam::fromString", __LINE__, "false");
        return clear();
    }
    // Both dates are read before anything changes.
    const InternationalString startText(given.substr(0, split));
    const InternationalString endText(given.substr(split + std::char_traits<char16_t>::length(s_separatorStr)));
    const DateOnlyType start = DateOnlyParam::dateOnlyTypeFromString(startText.c_str());
    const DateOnlyType end = DateOnlyParam::dateOnlyTypeFromString(endText.c_str());
    return setValue(DateRange(start, end), true);
}

int DateRangeParam::getMaxFieldLength() const {
    return static_cast<int>(std::char_traits<char16_t>::length(s_separatorStr)) + kDatesFieldLength;
}

std::unique_ptr<VParam> DateRangeParam::clone() const { return std::make_unique<DateRangeParam>(*this); }
