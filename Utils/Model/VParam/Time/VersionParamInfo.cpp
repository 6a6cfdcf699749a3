#include "Utils/Model/VParam/Time/VersionParamInfo.h"

#include "Utils/Model/VParam/CharValidator.h"
#include "Utils/Model/VParam/Time/VersionParam.h"
#include "Utils/Model/VParam/VParamInfoVisitor.h"

VersionParamInfo::VersionParamInfo(std::uint16_t id, int nameId, int descriptionId,
                                   const char16_t* serializationName, bool isStatus, bool isReadOnly)
    : VersionParamInfo("VersionParamInfo", id, nameId, descriptionId, serializationName, isStatus, isReadOnly) {}

VersionParamInfo::VersionParamInfo(std::uint16_t id, int nameId, int descriptionId,
                                   const char16_t* serializationName, std::uint32_t attributes)
    : VersionParamInfo("VersionParamInfo", id, nameId, descriptionId, serializationName, attributes) {}

VersionParamInfo::VersionParamInfo(const char* typeName, std::uint16_t id, int nameId, int descriptionId,
                                   const char16_t* serializationName, bool isStatus, bool isReadOnly)
    : VParamInfo(typeName, id, nameId, descriptionId, serializationName, isStatus, isReadOnly) {}

VersionParamInfo::VersionParamInfo(const char* typeName, std::uint16_t id, int nameId, int descriptionId,
                                   const char16_t* serializationName, std::uint32_t attributes)
    : VParamInfo(typeName, id, nameId, descriptionId, serializationName, attributes) {}

std::unique_ptr<VParamInfo> VersionParamInfo::clone() const {
    return std::make_unique<VersionParamInfo>(*this);
}

std::unique_ptr<CharValidator> VersionParamInfo::createValidator() const {
    return std::make_unique<CharInStringValidator>(u"0123456789.");
}

void VersionParamInfo::accept(VParamInfoVisitor& visitor) const {
    visitor.visit(*this, &VParamInfoVisitor::visitVersionVParamInfo);
}

InternationalString VersionParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"Version", [this](int baseMode) { return VParamInfo::serializeToXML(baseMode); },
        [](const InternationalString&) { return InternationalString(); });
}

std::unique_ptr<VParam> VersionParamInfo::createInitialParam() const {
    return std::make_unique<VersionParam>(*this);
}
