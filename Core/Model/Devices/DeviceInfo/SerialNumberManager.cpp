#include "Core/Model/Devices/DeviceInfo/SerialNumberManager.h"

#include "Utils/Model/Base/VAssert.h"

namespace {

constexpr std::uint32_t kIdCount = 0x10000;

}  // namespace

std::uint16_t SerialNumberManager::addSerialNumber(std::int32_t serial) {
    const auto held = m_idBySerial.find(serial);
    if (held == m_idBySerial.end()) {
        return addNewSerialNumber(serial);
    }
    ++m_serialNumbers.at(held->second).references;
    return held->second;
}

std::uint16_t SerialNumberManager::addNewSerialNumber(std::int32_t serial) {
    const std::uint16_t id = smallestFreeId();
    if (id == NoId) {
        // Entering the serial number under 0 would hand out the id that means "none".
        VAssertDoAssertion(u"SerialNumberManager::addNewSerialNumber", __LINE__, "id != 0");
        return NoId;
    }
    if (id == m_firstNeverUsed) {
        ++m_firstNeverUsed;
    } else {
        m_freedIds.erase(id);
    }
    m_serialNumbers.emplace(id, Entry{serial, 1});
    m_idBySerial.emplace(serial, id);
    return id;
}

std::uint16_t SerialNumberManager::smallestFreeId() const {
    if (!m_freedIds.empty()) {
        return *m_freedIds.begin();
    }
    return m_firstNeverUsed < kIdCount ? static_cast<std::uint16_t>(m_firstNeverUsed) : NoId;
}

void SerialNumberManager::removeSerialNumber(std::uint16_t id) {
    const auto it = m_serialNumbers.find(id);
    if (it == m_serialNumbers.end()) {
        VAssertDoAssertion(u"SerialNumberManager::removeSerialNumber", __LINE__,
                           "it != m_serialNumbers.end()");
        return;
    }
    if (it->second.references <= 0) {
        VAssertDoAssertion(u"SerialNumberManager::removeSerialNumber", __LINE__, "it->second.second > 0");
    }
    if (--it->second.references <= 0) {
        m_idBySerial.erase(it->second.serial);
        m_serialNumbers.erase(it);
        m_freedIds.insert(id);
    }
}

std::optional<std::int32_t> SerialNumberManager::getSerialNumber(std::uint16_t id) const {
    const auto it = m_serialNumbers.find(id);
    if (it == m_serialNumbers.end()) {
        return std::nullopt;
    }
    return it->second.serial;
}

int SerialNumberManager::getReferenceCount(std::uint16_t id) const {
    const auto it = m_serialNumbers.find(id);
    return it == m_serialNumbers.end() ? 0 : it->second.references;
}
