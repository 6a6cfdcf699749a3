#pragma once

#include "Core/Model/Devices/DeviceInfo/ExternalDevice.h"

#include <memory>
#include <string_view>
#include <vector>

// The external devices of one category, in the order they were added until sorted.
class ExternalDeviceGroup {
public:
    using DeviceList = std::vector<std::unique_ptr<ExternalDevice>>;

    ExternalDeviceGroup() = default;
    ExternalDeviceGroup(const ExternalDeviceGroup&) = delete;
    ExternalDeviceGroup& operator=(const ExternalDeviceGroup&) = delete;
    ExternalDeviceGroup(ExternalDeviceGroup&&) = default;
    ExternalDeviceGroup& operator=(ExternalDeviceGroup&&) = default;

    // Appends the device; a null one is reported and left out.
    void add(std::unique_ptr<ExternalDevice> device);
    // The device at that position, null (reported) for a position the group does not have.
    const ExternalDevice* getElementAt(int index) const;
    int getSize() const { return static_cast<int>(m_list.size()); }
    const DeviceList& getList() const { return m_list; }

    // The ids of the first and last device; an empty group is reported and answers 0.
    int getMinId() const;
    int getMaxId() const;

    // The first device of that id. An id outside [first id, last id] is not searched for,
    // so the group must be sorted before ids are looked up.
    const ExternalDevice* find(int deviceId) const;
    // The first device whose name equals the text exactly, or null.
    const ExternalDevice* find(std::u16string_view name) const;

    // Sorts by device id; devices of one id keep their order.
    void sortDevices();
    void clear() { m_list.clear(); }

private:
    DeviceList m_list;
};
