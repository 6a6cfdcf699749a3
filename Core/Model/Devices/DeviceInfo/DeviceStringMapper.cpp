#include "Core/Model/Devices/DeviceInfo/DeviceStringMapper.h"

#include "Core/Model/Devices/DeviceInfo/StandardDeviceList.h"

#include <algorithm>

namespace {

const ExternalDevice* findInGroups(const std::vector<const ExternalDeviceGroup*>& groups, std::int32_t deviceId) {
    for (const ExternalDeviceGroup* group : groups) {
        if (const ExternalDevice* device = group->find(deviceId); device != nullptr) {
            return device;
        }
    }
    return nullptr;
}

}  // namespace

DeviceStringMapper::DeviceStringMapper(unsigned typeMask) : m_typeMask(typeMask) {
    const StandardDeviceList& devices = StandardDeviceList::getReference();
    for (int category = 0; category < DeviceCategories::DeviceCatCount; ++category) {
        if ((typeMask & (1U << category)) == 0) {
            continue;
        }
        const ExternalDeviceGroup& group = devices.getDeviceList(category);
        m_groups.push_back(&group);
        m_size += group.getSize();
        if (group.getSize() == 0) {
            continue;  // an empty group has no ids to widen the bounds with
        }
        const bool first = m_size == group.getSize();
        m_min = first ? group.getMinId() : std::min(m_min, group.getMinId());
        m_max = first ? group.getMaxId() : std::max(m_max, group.getMaxId());
    }
}

std::unique_ptr<StringMapper> DeviceStringMapper::clone() const { return std::make_unique<DeviceStringMapper>(*this); }

InternationalString DeviceStringMapper::getString(std::int32_t deviceId) const {
    const ExternalDevice* device = findInGroups(m_groups, deviceId);
    return device != nullptr ? InternationalString(device->getName()) : InternationalString();
}

std::int32_t DeviceStringMapper::getIndexOf(std::u16string_view name) const {
    for (const ExternalDeviceGroup* group : m_groups) {
        if (const ExternalDevice* device = group->find(name); device != nullptr) {
            return device->getDeviceId();
        }
    }
    return -1;
}

bool DeviceStringMapper::isEmpty(std::int32_t deviceId) const { return findInGroups(m_groups, deviceId) == nullptr; }
