#include "Utils/Model/Base/VersionType.h"

#include <cstdio>
#include <limits>

#include "Utils/Model/Base/TextScan.h"

VersionType::VersionType(unsigned int major, unsigned int minor, unsigned int patch) {
    setVersions(major, minor, patch);
}

void VersionType::setVersions(unsigned int major, unsigned int minor, unsigned int patch) {
    m_value = ((major & 0xFFu) << 24) | ((minor & 0xFFu) << 16) | (patch & 0xFFFFu);
}

void VersionType::getVersions(unsigned int& major, unsigned int& minor, unsigned int& patch) const {
    major = getMajorVersion();
    minor = getMinorVersion();
    patch = getPatch();
}

unsigned int VersionType::getElement(VersionElement element) const {
    if (element == Patch) {
        return m_value & 0xFFFFu;
    }
    return (m_value >> (8 * static_cast<unsigned int>(element))) & 0xFFu;
}

bool VersionType::isValidVersionElement(unsigned int value, VersionElement element) {
    return element == Patch ? value <= 0xFFFFu : value < 0x100u;
}

bool VersionType::clear() {
    if (m_value == 0) {
        return false;
    }
    m_value = 0;
    return true;
}

InternationalString stringFromVersionType(const VersionType& version) {
    if (version.isEmpty()) {
        return InternationalString();
    }
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%u.%02u.%02u", version.getMajorVersion(),
                                     version.getMinorVersion(), version.getPatch());
    return InternationalString(text, text + length);
}

TypeVer::TypeVer(int typeId, const VersionType& version)
    : m_typeId(static_cast<std::uint16_t>(typeId)), m_version(version) {}

bool TypeVer::operator<(const TypeVer& other) const {
    if (m_typeId != other.m_typeId) {
        return m_typeId < other.m_typeId;
    }
    return m_version < other.m_version;
}

InternationalString TypeVer::getNameAndVersion(const InternationalString& name) const {
    return name + u'\t' + stringFromVersionType(m_version);
}

InternationalString TypeVer::getString() const {
    return getNameAndVersion(InternationalString::fromAscii(std::to_string(m_typeId)));
}
