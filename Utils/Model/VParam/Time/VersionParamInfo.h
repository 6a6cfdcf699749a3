#pragma once

#include "Utils/Model/VParam/VParamInfo.h"

// The description of a version parameter; adds nothing to VParamInfo but its type, its
// validator (digits and dots) and its schema word "Version".
class VersionParamInfo : public VParamInfo {
public:
    VersionParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName,
                     bool isStatus, bool isReadOnly);
    VersionParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName,
                     std::uint32_t attributes);
    VersionParamInfo(const VersionParamInfo&) = default;

    std::unique_ptr<VParamInfo> clone() const override;
    std::unique_ptr<CharValidator> createValidator() const override;
    void accept(VParamInfoVisitor& visitor) const override;
    InternationalString serializeToXML(int mode) const override;

protected:
    // For derived descriptions, which give their own type name.
    VersionParamInfo(const char* typeName, std::uint16_t id, int nameId, int descriptionId,
                     const char16_t* serializationName, bool isStatus, bool isReadOnly);
    VersionParamInfo(const char* typeName, std::uint16_t id, int nameId, int descriptionId,
                     const char16_t* serializationName, std::uint32_t attributes);

    std::unique_ptr<VParam> createInitialParam() const override;
};
