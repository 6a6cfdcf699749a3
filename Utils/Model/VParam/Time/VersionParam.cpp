#include "Utils/Model/VParam/Time/VersionParam.h"

#include "Utils/Model/VParam/Formatters/FormatterErrors.h"
#include "Utils/Model/VParam/Time/VersionText.h"
#include "Utils/Model/VParam/VParamVisitor.h"

namespace {

// The user texts naming the elements in range messages.
constexpr unsigned int kMajorVersionText = 162;
constexpr unsigned int kMinorVersionText = 163;
constexpr unsigned int kPatchText = 164;

}  // namespace

VersionParam::VersionParam(const VersionParamInfo& info) : TObjParam<VersionType>(info, VersionType()) {}

VersionParam::VersionParam(const VersionParamInfo& info, const VersionType& version)
    : TObjParam<VersionType>(info, version) {}

VersionParam::VersionParam(const VersionParamInfo& info, unsigned int major, unsigned int minor, unsigned int patch)
    : TObjParam<VersionType>(info, VersionType(major, minor, patch)) {}

VersionParam& VersionParam::operator=(const VersionType& version) {
    validateValue(version);
    if (version != getValue() || isEmpty()) {
        storeValue(version);
        notifyListenersOfChange();
    }
    return *this;
}

VersionParam& VersionParam::operator=(const VersionParam& other) {
    if (this != &other) {
        assign(other, true);
    }
    return *this;
}

void VersionParam::getVersions(unsigned int& major, unsigned int& minor, unsigned int& patch) const {
    getValue().getVersions(major, minor, patch);
}

InternationalString VersionParam::toString() const {
    return stringFromVersionType(getValue());
}

bool VersionParam::fromString(const char16_t* text) {
    return setValue(versionTypeFromString(text), true);
}

std::unique_ptr<VParam> VersionParam::clone() const {
    return std::make_unique<VersionParam>(*this);
}

bool VersionParam::resetToInitialValue() {
    if (getValue().isEmpty()) {
        return false;
    }
    storeValue(VersionType());
    return true;
}

void VersionParam::accept(VParamVisitor& visitor) {
    visitor.visit(*this, &VParamVisitor::visitVersionParam);
}

bool VersionParam::isValid(const VersionType& version) const {
    return version.isEmpty() ||
           (VersionType::isValidVersionElement(version.getMajorVersion(), VersionType::Major) &&
            VersionType::isValidVersionElement(version.getMinorVersion(), VersionType::Minor) &&
            VersionType::isValidVersionElement(version.getPatch(), VersionType::Patch));
}

void VersionParam::validateValue(const VersionType& version) const {
    if (version.isEmpty()) {
        return;
    }
    checkVersionField(kMajorVersionText, version.getMajorVersion(), VersionType::Major);
    checkVersionField(kMinorVersionText, version.getMinorVersion(), VersionType::Minor);
    checkVersionField(kPatchText, version.getPatch(), VersionType::Patch);
}

void VersionParam::checkVersionField(unsigned int textNumber, unsigned int value,
                                     VersionType::VersionElement element) const {
    if (!VersionType::isValidVersionElement(value, element)) {
        const std::int32_t maximum = element == VersionType::Patch ? 65535 : 255;
        FormatterErrors::throwIntegerRange(&getVParamInfo(), textNumber, 0, maximum, static_cast<std::int32_t>(value),
                                           "VersionParam", 129);
    }
}

VersionType VersionParam::versionTypeFromString(const char16_t* text) {
    return ::versionTypeFromString(text);
}

InternationalString VersionParam::stringFromVersionType(const VersionType& version) {
    return ::stringFromVersionType(version);
}

const VersionParamInfo& VersionParam::getUnassociatedVersionParamInfo() {
    static const VersionParamInfo info(14, 0, 0, nullptr, false, false);
    return info;
}
