#include "Utils/Model/VParam/Time/TimeParamInfo.h"

#include "Utils/Model/VParam/CharValidator.h"
#include "Utils/Model/VParam/Formatters/TimeDateFormatterSingleton.h"
#include "Utils/Model/VParam/Time/TimeParam.h"
#include "Utils/Model/VParam/VParamInfoVisitor.h"

TimeParamInfo::TimeParamInfo(std::uint16_t id, const TimeType& initialTime, int nameId, int descriptionId,
                             const char16_t* serializationName, bool isStatus, bool isReadOnly)
    : TimeParamInfo("TimeParamInfo", id, initialTime, nameId, descriptionId, serializationName, isStatus, isReadOnly) {}

TimeParamInfo::TimeParamInfo(std::uint16_t id, const TimeType& initialTime, int nameId, int descriptionId,
                             const char16_t* serializationName, std::uint32_t attributes)
    : VParamInfo("TimeParamInfo", id, nameId, descriptionId, serializationName, attributes),
      m_initialTime(initialTime) {}

TimeParamInfo::TimeParamInfo(const char* typeName, std::uint16_t id, const TimeType& initialTime, int nameId,
                             int descriptionId, const char16_t* serializationName, bool isStatus, bool isReadOnly)
    : VParamInfo(typeName, id, nameId, descriptionId, serializationName, isStatus, isReadOnly),
      m_initialTime(initialTime) {}

std::unique_ptr<VParamInfo> TimeParamInfo::clone() const {
    return std::make_unique<TimeParamInfo>(*this);
}

std::unique_ptr<CharValidator> TimeParamInfo::createValidator() const {
    return TimeDateFormatterSingleton::getReference().getDateFormatter().createValidator();
}

void TimeParamInfo::accept(VParamInfoVisitor& visitor) const {
    visitor.visit(*this, &VParamInfoVisitor::visitTimeVParamInfo);
}

InternationalString TimeParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"TimeParam", [this](int baseMode) { return VParamInfo::serializeToXML(baseMode); },
        [this](const InternationalString& indent) {
            return schemaLine(indent, u"InitialValue", m_initialTime.getSeconds());
        });
}

std::unique_ptr<VParam> TimeParamInfo::createInitialParam() const {
    return std::make_unique<TimeParam>(*this, m_initialTime);
}
