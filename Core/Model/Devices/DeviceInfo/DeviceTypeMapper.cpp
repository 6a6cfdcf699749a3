#include "Core/Model/Devices/DeviceInfo/DeviceTypeMapper.h"

#include "Core/Model/Devices/DeviceInfo/DeviceInfoManager.h"
#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"

#include <algorithm>
#include <string_view>
#include <vector>

DeviceTypeMapper::DeviceTypeMapper(DeviceInfoManager& manager) : m_pManager(&manager) { setupBounds(); }

void DeviceTypeMapper::setupBounds() {
    if (m_pManager->getDeviceCount() == 0) {
        return;
    }
    std::vector<const ElementClassInfo*> infos;
    m_pManager->getDeviceInfoList(infos);
    m_min = 0;
    m_max = infos.back()->getId();
    for (const ElementClassInfo* info : infos) {
        m_maxFieldLength =
            std::max(m_maxFieldLength, static_cast<std::int32_t>(std::u16string_view(info->getName()).size()));
    }
}

std::unique_ptr<StringMapper> DeviceTypeMapper::clone() const { return std::make_unique<DeviceTypeMapper>(*this); }

InternationalString DeviceTypeMapper::getString(std::int32_t typeId) const {
    if (typeId == 0) {
        return {};
    }
    const ElementClassInfo* info = m_pManager->getDeviceInfo(typeId);
    return info != nullptr ? InternationalString(info->getName()) : InternationalString();
}

std::int32_t DeviceTypeMapper::getIndexOf(std::u16string_view name) const {
    if (name.empty()) {
        return 0;
    }
    std::vector<const ElementClassInfo*> infos;
    m_pManager->getDeviceInfoList(infos);
    const auto it = std::find_if(infos.begin(), infos.end(), [name](const ElementClassInfo* info) {
        return std::u16string_view(info->getName()) == name;
    });
    return it != infos.end() ? (*it)->getId() : -1;
}

std::int32_t DeviceTypeMapper::getSize() const { return m_pManager->getDeviceCount(); }

bool DeviceTypeMapper::isEmpty(std::int32_t typeId) const {
    return typeId == 0 || m_pManager->getDeviceInfo(typeId) == nullptr;
}
