#pragma once

#include "Utils/Model/VParam/Enum/StringMapper.h"

#include <cstddef>
#include <vector>

// The names of a chosen set of event types, for enumeration parameters. The ids are given
// in ascending order; the names come from the event type list.
class EventMapper : public StringMapper {
public:
    explicit EventMapper(std::vector<int> ids);
    EventMapper(const int* ids, std::size_t count);
    EventMapper(const EventMapper&) = default;

    std::unique_ptr<StringMapper> clone() const override;
    // The type's name; empty for an id outside the set, and (reported) for an id of the set
    // that the event type list does not hold.
    InternationalString getString(std::int32_t id) const override;
    // The id of the type of that name, looked up in the whole event type list; -1 (reported)
    // when no type has it.
    std::int32_t getIndexOf(std::u16string_view name) const override;
    std::int32_t getMaxFieldLength() const override { return 64; }
    std::int32_t getSize() const override { return static_cast<std::int32_t>(m_ids.size()); }
    std::int32_t getMin() const override;
    std::int32_t getMax() const override;
    bool isEmpty(std::int32_t id) const override;

    const std::vector<int>& getIdList() const { return m_ids; }

private:
    bool holds(std::int32_t id) const;

    std::vector<int> m_ids;
};
