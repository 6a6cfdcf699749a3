#pragma once

#include "Core/Model/Devices/DeviceInfo/DeviceCategories.h"
#include "Core/Model/Devices/DeviceInfo/ExternalDeviceGroup.h"
#include "Utils/Model/Base/InternationalString.h"

#include <array>
#include <memory>
#include <string_view>

// The external devices of every category, one group per category. The list owns its
// devices. The category names are shared by every list: loaded on first use and released
// with the last list, so that a language loaded in between is read anew.
//
// Categories and ids come from devices and files: a category outside 0 to 6 names no
// group and an id no device holds finds nothing.
class ExternalDeviceList {
public:
    using CategoryNames = std::array<InternationalString, DeviceCategories::DeviceCatCount>;

    virtual ~ExternalDeviceList();
    ExternalDeviceList(const ExternalDeviceList&) = delete;
    ExternalDeviceList& operator=(const ExternalDeviceList&) = delete;

    // A name the language lacks is reported and stays empty.
    static const CategoryNames& getCategoryNames();
    // The empty text for a category outside 0 to 6.
    static InternationalString getCategoryName(int category);

    // Takes the device into the group of the category; a category outside 0 to 6 is
    // reported and the device dropped.
    void addDeviceType(DeviceCategories::DeviceCats category, std::unique_ptr<ExternalDevice> device);
    void addOutput(DeviceCategories::DeviceCats category, int deviceId, unsigned nameStringId, unsigned iconId);
    void addDryOutputDeviceType(int deviceId, unsigned nameStringId, unsigned iconId);
    void addWetOutputDeviceType(int deviceId, unsigned nameStringId, unsigned iconId);
    void addSuppressionDeviceType(int deviceId, unsigned nameStringId, unsigned iconId);
    void addCO2SuppressionDeviceType(int deviceId, unsigned nameStringId, unsigned iconId);
    // An input switch raising the event type of that id; an unknown event type is
    // reported and the device made without one.
    void addInputDeviceType(int deviceId, unsigned nameStringId, int eventTypeId, unsigned iconId);

    // Sorts every group by device id; ids are looked up only in sorted groups.
    void sortLists();

    // The first match over the groups of categories 0 to 6, or null.
    const ExternalDevice* find(int deviceId) const;
    const ExternalDevice* find(std::u16string_view name) const;

    // The group of a category; an empty group for a category outside 0 to 6.
    const ExternalDeviceGroup& getDeviceList(int category) const;
    const ExternalDeviceGroup& getInputList() const { return getDeviceList(DeviceCategories::InputSwitch); }
    const ExternalDeviceGroup& getDryOutputList() const { return getDeviceList(DeviceCategories::DryOutput); }
    const ExternalDeviceGroup& getWetOutputList() const { return getDeviceList(DeviceCategories::WetOutput); }
    const ExternalDeviceGroup& getSuppressionList() const { return getDeviceList(DeviceCategories::SuppressionOutput); }
    const ExternalDeviceGroup& getCO2SuppressionList() const {
        return getDeviceList(DeviceCategories::CO2SuppressionOutput);
    }
    // The first device of category 0, or null when there is none.
    const ExternalDevice* getNullOutput() const;

protected:
    ExternalDeviceList();

private:
    std::array<ExternalDeviceGroup, DeviceCategories::DeviceCatCount> m_groups;
};
