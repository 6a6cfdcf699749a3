#include "Utils/Model/VParam/Objects/AddressParamInfo.h"

#include "Utils/Model/VParam/Objects/AddressParam.h"

AddressParamInfo::AddressParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName,
                                   bool isStatus, bool isReadOnly, int baseLevel, bool showSite)
    : BaseAddressParamInfo("AddressParamInfo", id, nameId, descriptionId, serializationName, isStatus, isReadOnly),
      m_baseLevel(baseLevel),
      m_showSite(showSite) {}

AddressParamInfo::AddressParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName,
                                   std::uint32_t attributes, int baseLevel, bool showSite)
    : AddressParamInfo("AddressParamInfo", id, nameId, descriptionId, serializationName, attributes, baseLevel,
                       showSite) {}

AddressParamInfo::AddressParamInfo(const char* typeName, std::uint16_t id, int nameId, int descriptionId,
                                   const char16_t* serializationName, std::uint32_t attributes, int baseLevel,
                                   bool showSite)
    : BaseAddressParamInfo(typeName, id, nameId, descriptionId, serializationName, attributes),
      m_baseLevel(baseLevel),
      m_showSite(showSite) {}

std::unique_ptr<VParamInfo> AddressParamInfo::clone() const { return std::make_unique<AddressParamInfo>(*this); }

std::unique_ptr<VParam> AddressParamInfo::createInitialParam() const {
    return std::make_unique<AddressParam>(*this, m_baseLevel);
}

InternationalString AddressParamInfo::serializeToXML(int mode) const {
    return composeSchemaDump(
        mode, u"Address", [this](int baseMode) { return BaseAddressParamInfo::serializeToXML(baseMode); },
        [](const InternationalString&) { return InternationalString(); });
}
