#include "Utils/Model/VParam/Time/DurationParam.h"

#include <limits>
#include <optional>

#include "Utils/Model/VParam/Formatters/FormatterErrors.h"
#include "Utils/Model/VParam/Time/DurationText.h"

DurationParam::DurationParam(const DurationParamInfo& info, std::int32_t seconds) : BaseDurationParam(info, seconds) {}

InternationalString DurationParam::toString() const {
    if (isEmpty()) {
        return InternationalString();
    }
    return durationStringFromSeconds(getValue(), getFormatMask());
}

bool DurationParam::fromString(const char16_t* text) {
    if (text == nullptr || (getFormatMask() & DurationText::kHoursField) == 0) {
        return BaseDurationParam::fromString(text);
    }
    const std::optional<DurationText::DaysAndRest> days = DurationText::splitOffDays(text);
    if (!days) {
        return BaseDurationParam::fromString(text);
    }
    FieldList fields = parseStr(days->rest);
    if (fields.size() >= 4) {
        FormatterErrors::throwFormat(InternationalString(text), "DurationParam", __LINE__);
    }
    // The list holds at least the shown fields, so with hours shown its first number is
    // the hours: the days join them there.
    fields.front() += 24 * days->days;
    return setTime(fields);
}

std::unique_ptr<VParam> DurationParam::clone() const {
    return std::make_unique<DurationParam>(*this);
}

void DurationParam::validateValue(const int& seconds) const {
    if (!isValid(seconds)) {
        FormatterErrors::throwDuration(&getVParamInfo(), getMin(), getMax(), seconds, "DurationParam", 120);
    }
}

InternationalString DurationParam::durationStringFromSeconds(std::int64_t seconds, std::uint32_t formatMask) {
    return DurationText::durationStringFromSeconds(seconds, formatMask);
}

BaseDurationParam::FieldList DurationParam::buildFieldList(const Pieces& pieces, bool negative) const {
    return readFieldNumbers(pieces, negative, "DurationParam", 151);
}

const DurationParamInfo& DurationParam::getUnassociatedDurationParamInfo() {
    static const DurationParamInfo info(19, 0, 0, 0, nullptr, false, false, std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max(), 7, 1);
    return info;
}

const DurationParamInfo& DurationParam::getUnassociatedDurationParamInfoHourMinFields() {
    static const DurationParamInfo info(19, 0, 0, 0, nullptr, false, false, std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max(), 3, 1);
    return info;
}
