#pragma once

#include <cstdint>

#include "Utils/Model/VParam/Enum/SparseStringMapper.h"

// A sparse mapper that accepts every value: a value without a text of its own is shown as
// the pattern text followed by the number, "Code (17)".
class UnvalidatedSparseStringMapper : public SparseStringMapper {
public:
    explicit UnvalidatedSparseStringMapper(std::int32_t patternStringId);
    UnvalidatedSparseStringMapper(std::int32_t patternStringId, const IdList& stringIds, const IdList& values);
    UnvalidatedSparseStringMapper(const UnvalidatedSparseStringMapper& other) = default;
    UnvalidatedSparseStringMapper(UnvalidatedSparseStringMapper&& other) = default;
    UnvalidatedSparseStringMapper& operator=(const UnvalidatedSparseStringMapper& other) = default;
    UnvalidatedSparseStringMapper& operator=(UnvalidatedSparseStringMapper&& other) = default;
    ~UnvalidatedSparseStringMapper() override = default;

    std::unique_ptr<StringMapper> clone() const override;
    InternationalString getString(std::int32_t value) const override;
    bool isValid(std::int32_t) const override { return true; }
    void validateValue(std::int32_t) const override {}

private:
    InternationalString m_pattern;
};
