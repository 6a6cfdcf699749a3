#include "Utils/Model/VParam/Time/DurationParamInfo.h"

#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/VParam/Formatters/TimeDateValidators.h"
#include "Utils/Model/VParam/Formatters/TimeTextWriter.h"
#include "Utils/Model/VParam/RangeExceptions.h"
#include "Utils/Model/VParam/Time/DurationParam.h"
#include "Utils/Model/VParam/Time/DurationText.h"

namespace {

// Duration range messages write their numbers as durations: with the mask of a duration
// description, else with all three fields.
InternationalString durationExceptionText(const AbstractParamInfo* info, std::int64_t seconds) {
    const auto* duration = dynamic_cast<const DurationParamInfo*>(info);
    const std::uint32_t mask = duration != nullptr ? duration->getFormatMask() : 7;
    return DurationText::durationStringFromSeconds(seconds, mask);
}

[[maybe_unused]] const bool g_durationTextInstalled = [] {
    DurationException::setDurationTextFunction(&durationExceptionText);
    return true;
}();

}  // namespace

DurationParamInfo::DurationParamInfo(std::uint16_t id, std::int32_t initialValue, int nameId, int descriptionId,
                                     const char16_t* serializationName, bool isStatus, bool isReadOnly,
                                     std::int32_t minimum, std::int32_t maximum, std::uint32_t formatMask,
                                     std::uint16_t stepSize)
    : BaseDurationParamInfo("DurationParamInfo", id, initialValue, nameId, descriptionId, serializationName, isStatus,
                            isReadOnly, minimum, maximum, formatMask, stepSize) {}

DurationParamInfo::DurationParamInfo(std::uint16_t id, std::int32_t initialValue, int nameId, int descriptionId,
                                     const char16_t* serializationName, std::uint32_t attributes,
                                     std::int32_t minimum, std::int32_t maximum, std::uint32_t formatMask,
                                     std::uint16_t stepSize)
    : BaseDurationParamInfo("DurationParamInfo", id, initialValue, nameId, descriptionId, serializationName,
                            attributes, minimum, maximum, formatMask, stepSize) {}

InternationalString DurationParamInfo::getFormatString() const {
    return DurationText::fieldFormatString(getFormatMask(), u"%#H",
                                           TimeTextWriter::escapeLiteral(LocaleInfo::getTimeDelimiter()));
}

std::unique_ptr<CharValidator> DurationParamInfo::createValidator() const {
    return std::make_unique<TimeValidator>(false, getMin() < 0);
}

std::unique_ptr<VParamInfo> DurationParamInfo::clone() const {
    return std::make_unique<DurationParamInfo>(*this);
}

InternationalString DurationParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"Duration", [this](int baseMode) { return BaseDurationParamInfo::serializeToXML(baseMode); },
        [](const InternationalString&) { return InternationalString(); });
}

std::unique_ptr<VParam> DurationParamInfo::createInitialParam() const {
    return std::make_unique<DurationParam>(*this, getInitialValue());
}
