#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <utility>

// A source of numbered user texts: the string tables of a language library. The language
// manager registers the library it loads; tests register a table of their own.
class StringTableProvider {
public:
    virtual ~StringTableProvider() = default;
    // The text of that number, or nothing when this table does not hold it.
    virtual std::optional<InternationalString> findString(std::uint32_t id) const = 0;
};

// The resource search for numbered texts: every registered table, the most recently
// registered first (a newly loaded language library overrides older tables).
void registerStringTableProvider(std::shared_ptr<const StringTableProvider> provider);
void unregisterStringTableProvider(const StringTableProvider* provider);

// The text of that number from the registered tables; the empty text when no table has it.
InternationalString loadStringFromResourceId(std::int32_t id);
// The same, telling a missing text apart from an empty one.
std::optional<InternationalString> findStringResource(std::int32_t id);

// A string table held in memory.
class MapStringTable : public StringTableProvider {
public:
    using Entry = std::pair<const std::uint32_t, InternationalString>;
    MapStringTable() = default;
    MapStringTable(std::initializer_list<Entry> entries) : m_strings(entries) {}

    void setString(std::uint32_t id, InternationalString text) { m_strings[id] = std::move(text); }
    std::optional<InternationalString> findString(std::uint32_t id) const override;

private:
    std::map<std::uint32_t, InternationalString> m_strings;
};

// Registers a table for the life of this object (tests, and code that swaps languages).
class ScopedStringTable {
public:
    explicit ScopedStringTable(std::shared_ptr<const StringTableProvider> provider);
    ~ScopedStringTable();
    ScopedStringTable(const ScopedStringTable&) = delete;
    ScopedStringTable& operator=(const ScopedStringTable&) = delete;

private:
    std::shared_ptr<const StringTableProvider> m_provider;
};

// The English texts of the core library's own string numbers, as the language library
// holds them: a stand-in for tests until a language library is loaded. Tests that need
// further numbers add them with setString on their own MapStringTable.
std::shared_ptr<MapStringTable> makeEnglishCoreStringTable();
