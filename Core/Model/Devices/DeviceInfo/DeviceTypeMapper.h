#pragma once

#include "Utils/Model/VParam/Enum/StringMapper.h"

class DeviceInfoManager;

// Every registered element type id and the name of its class, for enumeration parameters
// (the device type of an event, for one). Type ids come from devices and files; one that
// names no class has the empty text.
class DeviceTypeMapper : public StringMapper {
public:
    // Reads the manager, which must outlive the mapper; the bounds are taken now.
    explicit DeviceTypeMapper(DeviceInfoManager& manager);
    DeviceTypeMapper(const DeviceTypeMapper&) = default;

    // Takes the bounds again after the manager's catalogue changed; a manager without
    // types leaves them as they were.
    void setupBounds();

    std::unique_ptr<StringMapper> clone() const override;
    // The empty text for 0 and for an id that names no class (pseudo classes included).
    InternationalString getString(std::int32_t typeId) const override;
    // The lowest type id whose class has exactly that name; 0 for an empty text, -1 for none.
    std::int32_t getIndexOf(std::u16string_view name) const override;
    std::int32_t getMaxFieldLength() const override { return m_maxFieldLength; }
    std::int32_t getSize() const override;
    std::int32_t getMin() const override { return m_min; }
    std::int32_t getMax() const override { return m_max; }
    bool isEmpty(std::int32_t typeId) const override;

private:
    DeviceInfoManager* m_pManager;
    std::int32_t m_maxFieldLength = -1;
    std::int32_t m_min = 0;
    std::int32_t m_max = 0;
};
