#pragma once

#include <cstdint>
#include <memory>

#include "Utils/Model/VParam/Time/VersionParam.h"
#include "Utils/Model/VParam/Time/VersionParamInfo.h"

// The description of a version with a build number.
class VersionAndBuildParamInfo : public VersionParamInfo {
public:
    VersionAndBuildParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName,
                             bool isStatus, bool isReadOnly);
    VersionAndBuildParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName,
                             std::uint32_t attributes);
    VersionAndBuildParamInfo(const VersionAndBuildParamInfo&) = default;

    std::unique_ptr<VParamInfo> clone() const override;
    // Digits, dots and "-".
    std::unique_ptr<CharValidator> createValidator() const override;
    void accept(VParamInfoVisitor& visitor) const override;
    InternationalString serializeToXML(int mode) const override;

protected:
    std::unique_ptr<VParam> createInitialParam() const override;
};

// A version with a build number, written "major.minor.patch-build" (no "-build" for build
// 0). Validity and reset look at the version only.
class VersionAndBuildParam : public VersionParam {
public:
    explicit VersionAndBuildParam(const VersionParamInfo& info);
    VersionAndBuildParam(const VersionParamInfo& info, const VersionType& version, std::uint32_t build);
    VersionAndBuildParam(const VersionParamInfo& info, unsigned int major, unsigned int minor, unsigned int revision,
                         std::uint32_t build);
    VersionAndBuildParam(const VersionAndBuildParam& other) = default;
    VersionAndBuildParam& operator=(const VersionAndBuildParam& other);

    std::uint32_t getBuild() const { return m_build; }
    void setBuild(std::uint32_t build, bool notify);

    using VParam::operator==;
    bool operator==(const VParam& other) const override;
    bool operator==(const VersionAndBuildParam& other) const;
    // Raises std::bad_cast when `other` is not a version with build.
    bool operator<(const VParam& other) const override;
    bool operator<(const VersionAndBuildParam& other) const;
    bool assign(const VParam& source, bool notify) override;
    InternationalString toString() const override;
    // The version before "-" and the build after it (digits only, else FormatException).
    bool fromString(const char16_t* text) override;
    std::unique_ptr<VParam> clone() const override;
    int getMaxFieldLength() const override { return 15; }
    bool isEmpty() const override { return VersionParam::isEmpty() && m_build == 0; }
    bool clear() override;
    using VParam::accept;
    void accept(VParamVisitor& visitor) override;

    static const VersionAndBuildParamInfo& getUnassociatedVersionParamInfo();

private:
    std::uint32_t m_build = 0;
};
