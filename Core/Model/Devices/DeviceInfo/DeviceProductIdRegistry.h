#pragma once

#include "Core/Model/Devices/DeviceInfo/DeviceProductId.h"
#include "Utils/Model/Base/VersionType.h"
#include "Utils/Model/CoreUtils/VSingleton.h"

#include <map>
#include <vector>

class ElementClassInfo;

// Which device type a product id read from hardware belongs to. Every family registers the
// product ids of its device classes while its catalogue is built; network scanners and
// loaders then look up the ids they read to find the type and version to create.
//
// Filled on the start-up path and read afterwards, one thread at a time; it takes no locks.
class DeviceProductIdRegistry : public VSingleton<DeviceProductIdRegistry> {
    friend class VSingleton<DeviceProductIdRegistry>;

public:
    using VSingleton<DeviceProductIdRegistry>::destroy;
    using VSingleton<DeviceProductIdRegistry>::replace;

    // Public so that tests can hold a registry of their own.
    DeviceProductIdRegistry() = default;
    ~DeviceProductIdRegistry() override = default;
    DeviceProductIdRegistry(const DeviceProductIdRegistry&) = delete;
    DeviceProductIdRegistry& operator=(const DeviceProductIdRegistry&) = delete;

    // Registers every class in order; a null entry is reported and passed over.
    void buildHardwareIdMap(const std::vector<const ElementClassInfo*>& devList);
    // Registers the class's product ids for its type and version when it has any and the
    // device information manager accepts the class.
    void registerDevice(const ElementClassInfo& info);
    // Binds each id to the device. An invalid id, or one already bound to another type id,
    // is reported and bound all the same: the last registration wins.
    void registerDeviceIds(const TypeVer& device, const std::vector<DeviceProductId>& productIds);

    // The devices of every registered id that carries all identifiers the given id names,
    // with its values, in the registry's order. Empty (unknown) for an id that matches
    // nothing and for an invalid id, which names no identifier at all.
    std::vector<TypeVer> getDeviceType(const DeviceProductId& id) const;

    std::size_t size() const { return m_productIdMap.size(); }

private:
    // The ids' own order, with ties broken by the mask: ids that sort together only
    // because one of them leaves an identifier out are still different keys, so a
    // registration never lands on another id's entry.
    struct RegistryOrder {
        bool operator()(const DeviceProductId& left, const DeviceProductId& right) const;
    };
    using ProductIdMap = std::map<DeviceProductId, TypeVer, RegistryOrder>;

    void collectMatches(ProductIdMap::const_iterator from, const DeviceProductId& pattern,
                        bool withinProductType, std::vector<TypeVer>& devices) const;

    ProductIdMap m_productIdMap;
};
