#include "Utils/Model/VParam/Time/VersionType.h"

#include <cstdio>
#include <limits>

#include "Utils/Model/VParam/Formatters/FormatterErrors.h"
#include "Utils/Model/VParam/Formatters/TextScan.h"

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

VersionType versionTypeFromString(const char16_t* text) {
    if (text == nullptr) {
        return VersionType();
    }
    const std::u16string_view view(text);
    // Reads like "%d.%d.%d": each number may follow blanks and carry a sign; the dots
    // must follow the numbers directly. Numbers keep their low 32 bits as the C
    // conversion would store them into an int.
    unsigned int numbers[3] = {0, 0, 0};
    std::size_t pos = 0;
    for (int index = 0; index < 3; ++index) {
        if (index > 0) {
            if (pos >= view.size() || view[pos] != u'.') {
                break;
            }
            ++pos;
        }
        const TextScan::IntegerScan scan =
            TextScan::scanInteger(view, pos, std::numeric_limits<std::uint64_t>::max());
        if (!scan.converted) {
            if (index == 0 && TextScan::skipSpaces(view, pos) < view.size()) {
                FormatterErrors::throwFormat(InternationalString(view), "VersionParam", 71);
            }
            break;
        }
        const auto low = static_cast<unsigned int>(scan.magnitude);
        numbers[index] = scan.negative ? 0u - low : low;
        pos = scan.end;
    }
    return VersionType(numbers[0], numbers[1], numbers[2]);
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
