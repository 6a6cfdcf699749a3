#pragma once

#include "Utils/Model/VParam/Time/TObjParam.h"
#include "Utils/Model/VParam/Time/VersionParamInfo.h"
#include "Utils/Model/Base/VersionType.h"

// An observable version, read and written as "major.minor.patch". Empty when the version
// is empty.
class VersionParam : public TObjParam<VersionType> {
public:
    explicit VersionParam(const VersionParamInfo& info);
    VersionParam(const VersionParamInfo& info, const VersionType& version);
    // No range check: larger numbers lose their upper bits.
    VersionParam(const VersionParamInfo& info, unsigned int major, unsigned int minor, unsigned int patch);
    VersionParam(const VersionParam& other) = default;

    // Validates (may raise IntegerRangeException), then stores and notifies when the value
    // differs or the parameter is empty.
    VersionParam& operator=(const VersionType& version);
    VersionParam& operator=(const VersionParam& other);

    VersionType getVersion() const { return getValue(); }
    void getVersions(unsigned int& major, unsigned int& minor, unsigned int& patch) const;
    unsigned int getMajorVersion() const { return getValue().getMajorVersion(); }
    unsigned int getMinorVersion() const { return getValue().getMinorVersion(); }
    unsigned int getPatch() const { return getValue().getPatch(); }

    InternationalString toString() const override;
    // setValue of the text's version with notification.
    bool fromString(const char16_t* text) override;
    int getMaxFieldLength() const override { return 11; }
    std::unique_ptr<VParam> clone() const override;
    // Back to the empty version without telling the listeners.
    bool resetToInitialValue() override;
    using VParam::accept;
    void accept(VParamVisitor& visitor) override;

    bool isValid(const VersionType& version) const override;
    void validateValue(const VersionType& version) const override;

    static VersionType versionTypeFromString(const char16_t* text);
    static InternationalString stringFromVersionType(const VersionType& version);

    static const VersionParamInfo& getUnassociatedVersionParamInfo();

protected:
    // Raises IntegerRangeException naming the element (text number) when the value is
    // not a valid element of that kind.
    void checkVersionField(unsigned int textNumber, unsigned int value, VersionType::VersionElement element) const;
};
