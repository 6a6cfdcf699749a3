#include "Utils/Model/VParam/Time/DateOnlyParamInfo.h"

#include "Utils/Model/VParam/Time/DateOnlyParam.h"

DateOnlyParamInfo::DateOnlyParamInfo(std::uint16_t id, int nameId, int descriptionId,
                                     const char16_t* serializationName, bool isStatus, bool isReadOnly,
                                     bool displayYear, bool limitedToFuture)
    : VParamInfo("DateOnlyParamInfo", id, nameId, descriptionId, serializationName, isStatus, isReadOnly),
      m_displayYear(displayYear),
      m_limitedToFuture(limitedToFuture) {}

DateOnlyParamInfo::DateOnlyParamInfo(std::uint16_t id, int nameId, int descriptionId,
                                     const char16_t* serializationName, std::uint32_t attributes, bool displayYear,
                                     bool limitedToFuture)
    : VParamInfo("DateOnlyParamInfo", id, nameId, descriptionId, serializationName, attributes),
      m_displayYear(displayYear),
      m_limitedToFuture(limitedToFuture) {}

DateOnlyType DateOnlyParamInfo::getMinimumDate(bool limitedToFuture) {
    return limitedToFuture ? DateOnlyType::getToday() : DateOnlyType(1, 1, 2000);
}

DateOnlyType DateOnlyParamInfo::getMaximum() const {
    return DateOnlyType(19, 1, 2038);
}

std::unique_ptr<VParamInfo> DateOnlyParamInfo::clone() const {
    return std::make_unique<DateOnlyParamInfo>(*this);
}

InternationalString DateOnlyParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"DateOnly", [this](int baseMode) { return VParamInfo::serializeToXML(baseMode); },
        [this](const InternationalString& indent) {
            return schemaLine(indent, u"DisplayYear", InternationalString(m_displayYear ? u"1" : u"0"));
        });
}

std::unique_ptr<VParam> DateOnlyParamInfo::createInitialParam() const {
    return std::make_unique<DateOnlyParam>(*this);
}
