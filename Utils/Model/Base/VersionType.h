#pragma once

#include <compare>
#include <cstdint>

#include "Utils/Model/Base/InternationalString.h"

// A firmware, product or file version packed into 32 bits: major (bits 24-31), minor
// (16-23) and patch (0-15). Comparing raw values orders by major, minor, then patch.
// 0 is the empty version.
class VersionType {
public:
    enum VersionElement { Patch = 1, Minor = 2, Major = 3 };

    constexpr VersionType() = default;
    constexpr explicit VersionType(std::uint32_t rawValue) : m_value(rawValue) {}
    VersionType(unsigned int major, unsigned int minor, unsigned int patch);

    // Larger numbers lose their upper bits; no range test is made here.
    void setVersions(unsigned int major, unsigned int minor, unsigned int patch);
    void getVersions(unsigned int& major, unsigned int& minor, unsigned int& patch) const;
    unsigned int getElement(VersionElement element) const;
    unsigned int getMajorVersion() const { return getElement(Major); }
    unsigned int getMinorVersion() const { return getElement(Minor); }
    unsigned int getPatch() const { return getElement(Patch); }

    // Patch up to 65535, the other elements up to 255.
    static bool isValidVersionElement(unsigned int value, VersionElement element);

    bool isEmpty() const { return m_value == 0; }
    // False when already empty.
    bool clear();

    operator unsigned int() const { return m_value; }  // NOLINT(google-explicit-constructor)
    std::uint32_t getRawValue() const { return m_value; }

    bool operator==(const VersionType& other) const { return m_value == other.m_value; }
    std::strong_ordering operator<=>(const VersionType& other) const { return m_value <=> other.m_value; }

private:
    std::uint32_t m_value = 0;
};

// "major.minor.patch" with minor and patch of at least two digits; the empty version
// gives the empty text.
InternationalString stringFromVersionType(const VersionType& version);

// A 16-bit type id with a version: a device or record type with the version of its
// layout. Ordered by id, then version.
class TypeVer {
public:
    TypeVer() = default;
    TypeVer(int typeId, const VersionType& version);

    int getId() const { return m_typeId; }
    const VersionType& getVersion() const { return m_version; }

    bool operator==(const TypeVer& other) const { return m_typeId == other.m_typeId && m_version == other.m_version; }
    bool operator<(const TypeVer& other) const;
    bool operator<=(const TypeVer& other) const { return *this < other || *this == other; }
    bool operator>(const TypeVer& other) const { return !(*this <= other); }
    bool operator>=(const TypeVer& other) const { return !(*this < other); }

    // The name, a tab, then the version's text.
    InternationalString getNameAndVersion(const InternationalString& name) const;
    // getNameAndVersion with the id in decimal as the name.
    InternationalString getString() const;
    static constexpr int getStreamSize() { return 6; }

private:
    std::uint16_t m_typeId = 0;
    VersionType m_version;
};
