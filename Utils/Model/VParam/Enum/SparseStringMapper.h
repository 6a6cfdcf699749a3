#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Utils/Model/VParam/Enum/StringMapper.h"

// An arbitrary set of (value, text) pairs, unique on both sides: one value has at most
// one text and one text at most one value. Lookups both ways are ordered-index searches.
class SparseStringMapper : public StringMapper {
public:
    using IdList = std::vector<std::int32_t>;
    using IdPairList = std::vector<std::pair<std::int32_t, std::int32_t>>;          // (string number, value)
    using TextPairList = std::vector<std::pair<const char16_t*, std::int32_t>>;     // (text, value)
    using Choice = std::pair<std::int32_t, InternationalString>;                    // (value, text)

    SparseStringMapper();
    SparseStringMapper(const IdList& stringIds, const IdList& values);
    explicit SparseStringMapper(const IdPairList& pairs);
    explicit SparseStringMapper(const TextPairList& pairs);
    SparseStringMapper(const std::vector<const char16_t*>& strings, const IdList& values);
    SparseStringMapper(const StringList& strings, const IdList& values);
    // Assigning a sparse mapper is reported (mappers are shared by reference, not copied)
    // and then carried out.
    SparseStringMapper& operator=(const SparseStringMapper& other);
    ~SparseStringMapper() override;

    // Inserts the pair unless its value or its text is taken already; the longest text
    // offered counts towards the field length either way.
    void addString(const InternationalString& text, std::int32_t value);
    void add(std::int32_t stringId, std::int32_t value);
    void addStrings(const IdList& stringIds, const IdList& values);
    void addStrings(const IdPairList& pairs);
    void addStrings(const TextPairList& pairs);
    void addStrings(const std::vector<const char16_t*>& strings, const IdList& values);
    void addStrings(const StringList& strings, const IdList& values);
    void replaceString(std::int32_t value, const char16_t* newText);

    // Every pair in ascending value order.
    std::vector<Choice> getChoices() const;

    std::unique_ptr<StringMapper> clone() const override;
    InternationalString getString(std::int32_t value) const override;
    std::int32_t getIndexOf(std::u16string_view text) const override;
    std::int32_t getMaxFieldLength() const override { return m_maxFieldLength; }
    // The span of the values (1 for an empty mapper), not the number of pairs.
    std::int32_t getSize() const override;
    std::int32_t getNoValidChoices() const override;
    bool isValid(std::int32_t value) const override;
    void validateValue(std::int32_t value) const override;
    std::int32_t getMin() const override;
    std::int32_t getMax() const override;
    bool isEmpty(std::int32_t value) const override;
    std::shared_ptr<StringList> getAllStrings() const override;
    std::int64_t nextNonEmpty(std::int64_t value, std::int64_t end) const override;
    std::int64_t previousNonEmpty(std::int64_t value, std::int64_t stop) const override;

protected:
    SparseStringMapper(const SparseStringMapper& other);

private:
    struct Storage;

    // A numbered text; number 0 or a number without text adds nothing.
    void addNumberedString(std::int32_t stringId, std::int32_t value);

    std::int32_t m_maxFieldLength = 0;
    std::unique_ptr<Storage> m_pStorage;
};
