#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Utils/Model/VParam/Enum/StringMapper.h"

// A dense list of texts numbered consecutively from a first value. Lookups by value are
// direct positions; lookups by text are a linear search (the lists are short).
class StringArrayMapper : public StringMapper {
public:
    explicit StringArrayMapper(std::int32_t firstValue = 0);
    StringArrayMapper(const std::int32_t* ids, std::int32_t count, std::int32_t firstValue = 0);
    StringArrayMapper(const char16_t* const* strings, std::int32_t count, std::int32_t firstValue = 0);
    explicit StringArrayMapper(const StringList& strings, std::int32_t firstValue = 0);
    StringArrayMapper(const StringArrayMapper&) = default;
    StringArrayMapper(StringArrayMapper&&) noexcept = default;
    StringArrayMapper& operator=(const StringArrayMapper&) = default;
    StringArrayMapper& operator=(StringArrayMapper&&) noexcept = default;
    ~StringArrayMapper() override = default;

    void add(std::int32_t stringId);
    void addString(const char16_t* text);
    void addStrings(const std::vector<const char16_t*>& texts);
    void addStrings(const StringList& texts);
    void replaceString(std::int32_t value, const char16_t* text);
    const StringList& getStrings() const { return m_strings; }

    // The numbered user text from the loaded language library; empty (and logged) when
    // there is none.
    static InternationalString loadString(std::int32_t stringId);

    std::unique_ptr<StringMapper> clone() const override;
    InternationalString getString(std::int32_t value) const override;
    std::int32_t getIndexOf(std::u16string_view text) const override;
    std::int32_t getMaxFieldLength() const override { return m_maxFieldLength; }
    std::int32_t getSize() const override { return static_cast<std::int32_t>(m_strings.size()); }
    std::int32_t getMin() const override { return m_firstValue; }
    std::int32_t getMax() const override { return m_firstValue + getSize() - 1; }

private:
    void appendText(InternationalString text);
    void raiseMaxFieldLength(const InternationalString& text);

    std::int32_t m_maxFieldLength = 0;
    std::int32_t m_firstValue = 0;
    StringList m_strings;
};
