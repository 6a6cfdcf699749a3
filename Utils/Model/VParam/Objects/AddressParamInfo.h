#pragma once

#include "Utils/Model/VParam/Kinds/BaseAddressParam.h"

// The description of an address parameter: the base level given to the parameters it
// creates and whether their text shows the site's abbreviation.
class AddressParamInfo : public BaseAddressParamInfo {
public:
    AddressParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName, bool isStatus,
                     bool isReadOnly, int baseLevel = 0, bool showSite = false);
    AddressParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName,
                     std::uint32_t attributes, int baseLevel = 0, bool showSite = false);
    AddressParamInfo(const AddressParamInfo&) = default;

    bool showSiteAddress() const { return m_showSite; }
    int getBaseLevel() const { return m_baseLevel; }

    std::unique_ptr<VParamInfo> clone() const override;
    // Type path VParamInfo::BaseAddressParamInfo::Address; no body of its own.
    InternationalString serializeToXML(int mode) const override;

protected:
    AddressParamInfo(const char* typeName, std::uint16_t id, int nameId, int descriptionId,
                     const char16_t* serializationName, std::uint32_t attributes, int baseLevel, bool showSite);
    std::unique_ptr<VParam> createInitialParam() const override;

private:
    int m_baseLevel;
    bool m_showSite;
};
