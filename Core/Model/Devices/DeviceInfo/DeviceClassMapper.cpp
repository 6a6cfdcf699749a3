#include "Core/Model/Devices/DeviceInfo/DeviceClassMapper.h"

#include "Core/Model/Devices/DeviceInfo/StandardDeviceList.h"
#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"

#include <algorithm>

namespace {

// Every category but analog sensors.
constexpr unsigned kWiredDeviceCategories = 125;
constexpr std::int32_t kUserDeviceText = 33518;

bool within(const StringMapper& mapper, std::int32_t value) {
    return value >= mapper.getMin() && value <= mapper.getMax();
}

}  // namespace

DeviceClassMapper::DeviceClassMapper(const StringMapper& typeMapper)
    : m_deviceMapper(kWiredDeviceCategories), m_pTypeMapper(&typeMapper) {}

std::unique_ptr<StringMapper> DeviceClassMapper::clone() const { return std::make_unique<DeviceClassMapper>(*this); }

InternationalString DeviceClassMapper::getString(std::int32_t value) const {
    if (within(m_deviceMapper, value)) {
        InternationalString text = m_deviceMapper.getString(value);
        if (!text.empty()) {
            return text;
        }
    }
    const StandardDeviceList& devices = StandardDeviceList::getReference();
    if (devices.isUserDeviceType(value)) {
        return formatString(loadStringFromResourceId(kUserDeviceText), value - devices.getFirstUserInputType());
    }
    if (within(*m_pTypeMapper, value)) {
        return m_pTypeMapper->getString(value);
    }
    return {};
}

std::int32_t DeviceClassMapper::getIndexOf(std::u16string_view name) const {
    const std::int32_t device = m_deviceMapper.getIndexOf(name);
    return device != -1 ? device : m_pTypeMapper->getIndexOf(name);
}

std::int32_t DeviceClassMapper::getMaxFieldLength() const {
    return std::max(m_deviceMapper.getMaxFieldLength(), m_pTypeMapper->getMaxFieldLength());
}

std::int32_t DeviceClassMapper::getSize() const { return m_deviceMapper.getSize() + m_pTypeMapper->getSize() + 10; }

std::int32_t DeviceClassMapper::getMin() const { return std::min(m_deviceMapper.getMin(), m_pTypeMapper->getMin()); }

std::int32_t DeviceClassMapper::getMax() const {
    return std::max(m_deviceMapper.getMax(), m_pTypeMapper->getMax()) + 2;
}
