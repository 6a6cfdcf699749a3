#include "Utils/Model/VParam/Time/TimeOfDayParamInfo.h"

#include <algorithm>

#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/VParam/Formatters/TimeDateValidators.h"
#include "Utils/Model/VParam/Formatters/TimeTextWriter.h"
#include "Utils/Model/VParam/Time/DurationText.h"
#include "Utils/Model/VParam/Time/TimeOfDayParam.h"

namespace {

std::int32_t dayMinimum(std::int32_t minimum) {
    return std::max(minimum, 0);
}

std::int32_t dayMaximum(std::int32_t maximum) {
    return maximum > 86398 ? 86399 : maximum;
}

}  // namespace

TimeOfDayParamInfo::TimeOfDayParamInfo(std::uint16_t id, std::int32_t initialValue, int nameId, int descriptionId,
                                       const char16_t* serializationName, std::uint32_t formatMask,
                                       std::uint16_t stepSize, std::int32_t minimum, std::int32_t maximum,
                                       bool isReadOnly, bool isStatus)
    : BaseDurationParamInfo("TimeOfDayParamInfo", id, initialValue, nameId, descriptionId, serializationName, isStatus,
                            isReadOnly, dayMinimum(minimum), dayMaximum(maximum), formatMask, stepSize) {}

TimeOfDayParamInfo::TimeOfDayParamInfo(std::uint16_t id, std::int32_t initialValue, int nameId, int descriptionId,
                                       const char16_t* serializationName, std::uint32_t attributes,
                                       std::uint32_t formatMask, std::uint16_t stepSize, std::int32_t minimum,
                                       std::int32_t maximum)
    : BaseDurationParamInfo("TimeOfDayParamInfo", id, initialValue, nameId, descriptionId, serializationName,
                            attributes, dayMinimum(minimum), dayMaximum(maximum), formatMask, stepSize) {}

InternationalString TimeOfDayParamInfo::getFormatString() const {
    const std::uint32_t mask = getFormatMask();
    if (mask == 7) {
        return u"%X";
    }
    const bool twentyFourHours = LocaleInfo::is24HourClockInUse();
    InternationalString format = DurationText::fieldFormatString(
        mask, twentyFourHours ? u"%#H" : u"%#I", TimeTextWriter::escapeLiteral(LocaleInfo::getTimeDelimiter()));
    if (!twentyFourHours) {
        format.append(std::u16string_view(u" %p"));
    }
    return format;
}

std::unique_ptr<CharValidator> TimeOfDayParamInfo::createValidator() const {
    return std::make_unique<TimeValidator>(true, false);
}

std::unique_ptr<VParamInfo> TimeOfDayParamInfo::clone() const {
    return std::make_unique<TimeOfDayParamInfo>(*this);
}

InternationalString TimeOfDayParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"TimeOfDay", [this](int baseMode) { return BaseDurationParamInfo::serializeToXML(baseMode); },
        [](const InternationalString&) { return InternationalString(); });
}

std::unique_ptr<VParam> TimeOfDayParamInfo::createInitialParam() const {
    return std::make_unique<TimeOfDayParam>(*this, getInitialValue());
}
