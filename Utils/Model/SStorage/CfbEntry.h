#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One element of a compound file held in memory: a storage (a directory, the root among
// them) with its children, or a stream with its bytes.
class CfbEntry {
public:
    enum class Type : std::uint8_t { storage = 1, stream = 2, root = 5 };

    // Longest name the directory entry holds, in UTF-16 units without the terminator.
    static constexpr std::size_t maxNameLength = 31;

    CfbEntry(Type type, std::u16string name);

    Type type() const { return m_type; }
    bool isStorage() const { return m_type != Type::stream; }
    const std::u16string& name() const { return m_name; }
    void setName(std::u16string name) { m_name = std::move(name); }

    std::array<std::uint8_t, 16> clsid{};
    std::uint32_t stateBits = 0;
    // Windows FILETIME values: 100-nanosecond intervals since 1601-01-01 UTC.
    std::uint64_t creationTime = 0;
    std::uint64_t modifiedTime = 0;
    // The content of a stream.
    std::vector<std::uint8_t> data;

    // The children of a storage, kept in the compound file's order of names.
    const std::vector<std::unique_ptr<CfbEntry>>& children() const { return m_children; }
    // The child whose name equals the given one in the compound file's comparison
    // (case-insensitive), or null.
    CfbEntry* findChild(std::u16string_view name) const;
    // Inserts a child in order; the caller has checked that no child of that name exists.
    CfbEntry& addChild(std::unique_ptr<CfbEntry> child);
    // Replaces the children by these, put in order at once; false, with nothing changed,
    // when two of them have the same name.
    bool adoptChildren(std::vector<std::unique_ptr<CfbEntry>> children);
    // Removes and returns the child of that name (null when there is none).
    std::unique_ptr<CfbEntry> takeChild(std::u16string_view name);

private:
    Type m_type;
    std::u16string m_name;
    std::vector<std::unique_ptr<CfbEntry>> m_children;
};

namespace Cfb {

// The order of names in a compound file's directory: a shorter name comes first, names
// of equal length compare unit by unit after upper-casing. Negative, zero or positive.
int compareNames(std::u16string_view lhs, std::u16string_view rhs);

// A name a compound file accepts: 1 to 31 units, none of them '/', '\\', ':' or '!'.
bool isValidName(std::u16string_view name);

// The current time as a Windows FILETIME.
std::uint64_t currentFileTime();

}  // namespace Cfb
