#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/Model/VParam/Enum/StringMapper.h"

// Offers only some values of another mapper, for a device that accepts fewer choices
// than the common list has. The full mapper is referred to, not owned or copied: it must
// outlive this mapper and every clone of it. Values outside the subset have no text.
class SubsetBoundedMapper : public StringMapper {
public:
    // The ids are sorted; an empty list or ids outside the full mapper's range are
    // reported (and kept).
    SubsetBoundedMapper(const std::vector<std::int32_t>& ids, const StringMapper& mapper);
    SubsetBoundedMapper(const SubsetBoundedMapper&) = default;
    SubsetBoundedMapper(SubsetBoundedMapper&&) = default;
    ~SubsetBoundedMapper() override = default;

    bool isInSubset(std::int32_t value) const;

    std::unique_ptr<StringMapper> clone() const override;
    InternationalString getString(std::int32_t value) const override;
    std::int32_t getIndexOf(std::u16string_view text) const override;
    std::int32_t getMaxFieldLength() const override;
    std::int32_t getSize() const override;
    std::int32_t getMin() const override;
    std::int32_t getMax() const override;
    bool isEmpty(std::int32_t value) const override;
    std::int64_t nextNonEmpty(std::int64_t value, std::int64_t end) const override;
    std::int64_t previousNonEmpty(std::int64_t value, std::int64_t stop) const override;

private:
    const StringMapper& m_mapper;
    std::vector<std::int32_t> m_ids;
};
