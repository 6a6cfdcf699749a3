#pragma once

#include "Core/Model/Devices/DeviceInfo/DeviceStringMapper.h"

// The external devices of every category but analog sensors, the numbered user-defined
// device types and, for any other value, the element types: the one mapper for "what is
// wired here" that the device information manager hands out.
class DeviceClassMapper : public StringMapper {
public:
    // Falls back to the type mapper, which must outlive this mapper.
    explicit DeviceClassMapper(const StringMapper& typeMapper);
    DeviceClassMapper(const DeviceClassMapper&) = default;

    std::unique_ptr<StringMapper> clone() const override;
    InternationalString getString(std::int32_t value) const override;
    std::int32_t getIndexOf(std::u16string_view name) const override;
    std::int32_t getMaxFieldLength() const override;
    // Room for ten user device types beyond the two mappers.
    std::int32_t getSize() const override;
    std::int32_t getMin() const override;
    std::int32_t getMax() const override;

private:
    DeviceStringMapper m_deviceMapper;
    const StringMapper* m_pTypeMapper;
};
