#include "Utils/Model/CoreUtils/System/AppVersion.h"

#include <cstdio>

namespace {

constexpr const char16_t* kEntryNames[AppVersion::kEntryCount] = {
    u"Comments",      u"CompanyName",    u"FileDescription", u"FileVersion",
    u"InternalName",  u"LegalCopyright", u"LegalTrademarks", u"OriginalFilename",
    u"PrivateBuild",  u"ProductName",    u"ProductVersion",  u"SpecialBuild",
};

// The program's version as versions are written everywhere: "%d.%02d.%02d".
InternationalString compiledVersion() {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d.%02d", ORV_VERSION_MAJOR, ORV_VERSION_MINOR, ORV_VERSION_PATCH);
    return InternationalString::fromAscii(text);
}

}  // namespace

AppVersion::AppVersion() {
    m_entries[FileVersion] = compiledVersion();
    m_entries[OriginalFilename] = u"ORV";
    m_entries[ProductName] = u"ORV";
    m_entries[ProductVersion] = compiledVersion();
}

AppVersion::AppVersion(const char16_t* /*filePath*/) {}

AppVersion::AppVersion(const std::array<InternationalString, kEntryCount>& entries) : m_entries(entries) {}

const char16_t* AppVersion::getInternalAttributeNameString(int entry) {
    return entry >= 0 && entry < kEntryCount ? kEntryNames[entry] : nullptr;
}

InternationalString AppVersion::getVersionAttribute(int entry) const {
    return entry >= 0 && entry < kEntryCount ? m_entries[static_cast<std::size_t>(entry)] : InternationalString();
}
