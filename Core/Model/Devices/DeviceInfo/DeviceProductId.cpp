#include "Core/Model/Devices/DeviceInfo/DeviceProductId.h"

#include "Utils/Model/Base/VAssert.h"

namespace {

constexpr std::uint8_t kProductTypeAndSecond = 0x03;

bool isIdentifierIndex(int index) {
    return index >= DeviceProductId::ProductTypeBit && index < DeviceProductId::MaxProductIdentifiers;
}

}  // namespace

DeviceProductId::DeviceProductId(std::uint32_t productType, std::uint32_t second)
    : DeviceProductId(productType, second, 0, kProductTypeAndSecond) {}

DeviceProductId::DeviceProductId(std::uint32_t first, std::uint32_t second, std::uint32_t third, std::uint8_t mask)
    : m_identifiers{first, second, third}, m_mask(mask) {}

int DeviceProductId::getIdentifier(int index) const {
    if (!isIdentifierIndex(index)) {
        VAssertDoAssertion(u"DeviceProductId::getIdentifier", __LINE__,
                           "identifier >= ProductTypeBit && identifier < MaxProductIdentifiers");
        return 0;
    }
    return static_cast<int>(m_identifiers[static_cast<std::size_t>(index)]);
}

std::int32_t DeviceProductId::significantValue(int index) const {
    return isSignificant(index) ? static_cast<std::int32_t>(m_identifiers[static_cast<std::size_t>(index)]) : 0;
}

bool DeviceProductId::operator==(const DeviceProductId& other) const {
    if (m_mask != other.m_mask) {
        return false;
    }
    for (int index = 0; index < MaxProductIdentifiers; ++index) {
        if (isSignificant(index) &&
            m_identifiers[static_cast<std::size_t>(index)] != other.m_identifiers[static_cast<std::size_t>(index)]) {
            return false;
        }
    }
    return true;
}

bool DeviceProductId::operator<(const DeviceProductId& other) const {
    for (int index = 0; index < MaxProductIdentifiers; ++index) {
        const std::int32_t mine = significantValue(index);
        const std::int32_t theirs = other.significantValue(index);
        if (mine != theirs) {
            return mine < theirs;
        }
    }
    return false;
}

bool DeviceProductId::isMatch(const DeviceProductId& pattern) const {
    if ((pattern.m_mask & m_mask) != pattern.m_mask) {
        return false;
    }
    for (int index = 0; index < MaxProductIdentifiers; ++index) {
        if (pattern.isSignificant(index) &&
            m_identifiers[static_cast<std::size_t>(index)] != pattern.m_identifiers[static_cast<std::size_t>(index)]) {
            return false;
        }
    }
    return true;
}

BelcorProductId::BelcorProductId(std::uint16_t productCode)
    : DeviceProductId(static_cast<std::uint32_t>(productCode >> 8), static_cast<std::uint32_t>(productCode & 0xFFu)) {}
