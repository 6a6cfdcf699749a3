#include "Core/Model/Devices/DeviceInfo/ExternalDeviceGroup.h"

#include "Utils/Model/Base/VAssert.h"

#include <algorithm>

void ExternalDeviceGroup::add(std::unique_ptr<ExternalDevice> device) {
    if (device == nullptr) {
        VAssertDoAssertion(u"ExternalDeviceGroup::add", __LINE__, "pDevice != NULL");
        return;
    }
    m_list.push_back(std::move(device));
}

const ExternalDevice* ExternalDeviceGroup::getElementAt(int index) const {
    if (index < 0 || index >= getSize()) {
        VAssertDoAssertion(u"ExternalDeviceGroup::getElementAt", __LINE__, "index >= 0 && index < m_list.size()");
        return nullptr;
    }
    return m_list[static_cast<std::size_t>(index)].get();
}

int ExternalDeviceGroup::getMinId() const {
    if (m_list.empty()) {
        VAssertDoAssertion(u"ExternalDeviceGroup::getMinId", __LINE__, "!m_list.empty()");
        return 0;
    }
    return m_list.front()->getDeviceId();
}

int ExternalDeviceGroup::getMaxId() const {
    if (m_list.empty()) {
        VAssertDoAssertion(u"ExternalDeviceGroup::getMaxId", __LINE__, "!m_list.empty()");
        return 0;
    }
    return m_list.back()->getDeviceId();
}

const ExternalDevice* ExternalDeviceGroup::find(int deviceId) const {
    if (m_list.empty() || deviceId < m_list.front()->getDeviceId() || deviceId > m_list.back()->getDeviceId()) {
        return nullptr;
    }
    const auto it = std::find_if(m_list.begin(), m_list.end(),
                                 [deviceId](const auto& device) { return device->getDeviceId() == deviceId; });
    return it != m_list.end() ? it->get() : nullptr;
}

const ExternalDevice* ExternalDeviceGroup::find(std::u16string_view name) const {
    const auto it = std::find_if(m_list.begin(), m_list.end(),
                                 [name](const auto& device) { return std::u16string_view(device->getName()) == name; });
    return it != m_list.end() ? it->get() : nullptr;
}

void ExternalDeviceGroup::sortDevices() {
    std::stable_sort(m_list.begin(), m_list.end(), [](const auto& lhs, const auto& rhs) { return *lhs < *rhs; });
}
