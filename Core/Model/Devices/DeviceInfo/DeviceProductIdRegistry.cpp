#include "Core/Model/Devices/DeviceInfo/DeviceProductIdRegistry.h"

#include "Core/Model/Devices/DeviceInfo/DeviceInfoManager.h"
#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"
#include "Utils/Model/Base/VAssert.h"

#include <cstdint>
#include <limits>

namespace {

constexpr int kProductTypeBitMask = 1 << DeviceProductId::ProductTypeBit;
constexpr std::uint8_t kAllIdentifiers = 0x07;

// The product type as the id order sees it: 0 when the mask leaves it out.
int significantProductType(const DeviceProductId& id) {
    return (id.getMask() & kProductTypeBitMask) != 0 ? id.getIdentifier(DeviceProductId::ProductTypeBit) : 0;
}

// The smallest id of a product type in the id order: the other identifiers compare as
// signed values, so the most negative ones come first.
DeviceProductId firstIdOfProductType(int productType) {
    constexpr auto lowest = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::min());
    return DeviceProductId(static_cast<std::uint32_t>(productType), lowest, lowest, kAllIdentifiers);
}

}  // namespace

bool DeviceProductIdRegistry::RegistryOrder::operator()(const DeviceProductId& left,
                                                        const DeviceProductId& right) const {
    if (left < right) {
        return true;
    }
    if (right < left) {
        return false;
    }
    return left.getMask() < right.getMask();
}

void DeviceProductIdRegistry::buildHardwareIdMap(const std::vector<const ElementClassInfo*>& devList) {
    for (const ElementClassInfo* info : devList) {
        if (info == nullptr) {
            VAssertDoAssertion(u"DeviceProductIdRegistry::buildHardwareIdMap", __LINE__,
                               "devList[i] != NULL");
            continue;
        }
        registerDevice(*info);
    }
}

void DeviceProductIdRegistry::registerDevice(const ElementClassInfo& info) {
    const std::vector<DeviceProductId> productIds = info.getProductIds();
    if (!productIds.empty() && DeviceInfoManager::getReference().isDeviceAcceptable(info)) {
        registerDeviceIds(info.getTypeAndVersion(), productIds);
    }
}

void DeviceProductIdRegistry::registerDeviceIds(const TypeVer& device,
                                                const std::vector<DeviceProductId>& productIds) {
    for (const DeviceProductId& id : productIds) {
        if (!id.isValid()) {
            VAssertDoAssertion(u"DeviceProductIdRegistry::registerDeviceIds", __LINE__,
                               "productIds[i].isValid()");
        }
        const auto [entry, added] = m_productIdMap.try_emplace(id, device);
        if (added) {
            continue;
        }
        if (entry->second.getId() != device.getId()) {
            VAssertDoAssertion(u"DeviceProductIdRegistry::registerDeviceIds", __LINE__,
                               "m_productIdMap[productIds[i]].getId() == deviceId.getId()");
        }
        entry->second = device;
    }
}

// Registered ids that match do not always sit in one run from the given id onwards: an id
// whose left-out identifiers hold "negative" values sorts before it, and a pattern that
// leaves out the product type or the second identifier is interleaved with ids that
// differ there. So the walk covers every id of the pattern's product type (one run in the
// order, since the type decides first), or the whole registry when the pattern names no
// type, and keeps the matches in order.
std::vector<TypeVer> DeviceProductIdRegistry::getDeviceType(const DeviceProductId& id) const {
    std::vector<TypeVer> devices;
    if (!id.isValid()) {
        return devices;
    }
    if ((id.getMask() & kProductTypeBitMask) != 0) {
        const int productType = id.getIdentifier(DeviceProductId::ProductTypeBit);
        collectMatches(m_productIdMap.lower_bound(firstIdOfProductType(productType)), id, true, devices);
    } else {
        collectMatches(m_productIdMap.begin(), id, false, devices);
    }
    return devices;
}

void DeviceProductIdRegistry::collectMatches(ProductIdMap::const_iterator from,
                                             const DeviceProductId& pattern, bool withinProductType,
                                             std::vector<TypeVer>& devices) const {
    const int productType = significantProductType(pattern);
    for (auto it = from; it != m_productIdMap.end(); ++it) {
        if (withinProductType && significantProductType(it->first) != productType) {
            break;
        }
        if (it->first.isMatch(pattern)) {
            devices.push_back(it->second);
        }
    }
}
