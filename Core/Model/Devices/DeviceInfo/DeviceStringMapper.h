#pragma once

#include "Utils/Model/VParam/Enum/StringMapper.h"

#include <vector>

class ExternalDeviceGroup;

// The names of the external devices of chosen categories of the standard device list
// (bit n of the mask selects category n). Device ids come from devices and files; one no
// group holds has the empty text.
class DeviceStringMapper : public StringMapper {
public:
    explicit DeviceStringMapper(unsigned typeMask);
    DeviceStringMapper(const DeviceStringMapper&) = default;

    unsigned getTypeMask() const { return m_typeMask; }

    std::unique_ptr<StringMapper> clone() const override;
    InternationalString getString(std::int32_t deviceId) const override;
    std::int32_t getIndexOf(std::u16string_view name) const override;
    std::int32_t getMaxFieldLength() const override { return 17; }
    std::int32_t getSize() const override { return m_size; }
    std::int32_t getMin() const override { return m_min; }
    std::int32_t getMax() const override { return m_max; }
    bool isEmpty(std::int32_t deviceId) const override;

private:
    // The groups live in the standard device list, which outlives every mapper.
    std::vector<const ExternalDeviceGroup*> m_groups;
    unsigned m_typeMask;
    std::int32_t m_size = 0;
    std::int32_t m_min = 0;
    std::int32_t m_max = 0;
};
