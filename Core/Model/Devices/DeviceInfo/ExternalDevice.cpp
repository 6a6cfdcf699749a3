#include "Core/Model/Devices/DeviceInfo/ExternalDevice.h"

#include "Core/Model/Devices/DeviceInfo/CatalogueText.h"
#include "Utils/Model/Base/VAssert.h"

namespace {

// A name the language lacks is reported and left empty.
InternationalString loadName(unsigned nameStringId) {
    return loadCatalogueText(static_cast<std::int32_t>(nameStringId), u"ExternalDevice::loadName").value_or(u"");
}

}  // namespace

ExternalDevice::ExternalDevice(int deviceId, int category, unsigned nameStringId, unsigned iconId)
    : m_name(loadName(nameStringId)), m_type(category), m_event(nullptr), m_deviceId(deviceId), m_iconId(iconId) {}

ExternalDevice::ExternalDevice(int deviceId, int category, unsigned nameStringId, const EventDesc& event,
                               unsigned iconId)
    : m_name(loadName(nameStringId)), m_type(category), m_event(&event), m_deviceId(deviceId), m_iconId(iconId) {}

ExternalDevice::ExternalDevice(int deviceId, int category, const EventDesc* event, unsigned iconId)
    : m_type(category), m_event(event), m_deviceId(deviceId), m_iconId(iconId) {
    if (iconId == 0) {
        VAssertDoAssertion(u"ExternalDevice::ExternalDevice", __LINE__, "iconId != 0");
    }
}

std::unique_ptr<ExternalDevice> ExternalDevice::clone() const { return std::make_unique<ExternalDevice>(*this); }

bool ExternalDevice::isOfType(int category) const {
    if (m_type == category) {
        return true;
    }
    switch (category) {
        case DeviceCategories::WetOutput:
            return m_type == DeviceCategories::SuppressionOutput || m_type == DeviceCategories::CO2SuppressionOutput;
        case DeviceCategories::SuppressionOutput:
            return m_type == DeviceCategories::CO2SuppressionOutput;
        default:
            return false;
    }
}

bool ExternalDevice::isIdentical(const ExternalDevice& other) const {
    return m_deviceId == other.m_deviceId && m_type == other.m_type && m_name == other.m_name;
}
