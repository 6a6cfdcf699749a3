#include "Utils/Model/VParam/Time/BaseDurationParamInfo.h"

#include "Utils/Model/VParam/VParamInfoVisitor.h"

BaseDurationParamInfo::BaseDurationParamInfo(const char* typeName, std::uint16_t id, std::int32_t initialValue,
                                             int nameId, int descriptionId, const char16_t* serializationName,
                                             bool isStatus, bool isReadOnly, std::int32_t minimum,
                                             std::int32_t maximum, std::uint32_t formatMask, std::uint16_t stepSize)
    : IntegerParamInfo(typeName, id, initialValue, nameId, descriptionId, serializationName, isStatus, isReadOnly,
                       minimum, maximum),
      m_formatMask(formatMask),
      m_stepSize(stepSize) {}

BaseDurationParamInfo::BaseDurationParamInfo(const char* typeName, std::uint16_t id, std::int32_t initialValue,
                                             int nameId, int descriptionId, const char16_t* serializationName,
                                             std::uint32_t attributes, std::int32_t minimum, std::int32_t maximum,
                                             std::uint32_t formatMask, std::uint16_t stepSize)
    : IntegerParamInfo(typeName, id, initialValue, nameId, descriptionId, serializationName, attributes, minimum,
                       maximum),
      m_formatMask(formatMask),
      m_stepSize(stepSize) {}

void BaseDurationParamInfo::accept(VParamInfoVisitor& visitor) const {
    visitor.visit(*this, &VParamInfoVisitor::visitDurationVParamInfo);
}

InternationalString BaseDurationParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"BaseDuration", [this](int baseMode) { return IntegerParamInfo::serializeToXML(baseMode); },
        [](const InternationalString&) { return InternationalString(); });
}
