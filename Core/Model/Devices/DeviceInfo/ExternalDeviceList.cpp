#include "Core/Model/Devices/DeviceInfo/ExternalDeviceList.h"

#include "Core/Model/Devices/DeviceInfo/EventTypeList.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"

#include <optional>

namespace {

constexpr std::array<std::int32_t, DeviceCategories::DeviceCatCount> kCategoryNameTexts{35320, 40100, 40101, 32031,
                                                                                       32030, 40103, 40104};

// The shared category names and the number of lists alive; lists live on the main thread.
struct SharedCategoryNames {
    std::optional<ExternalDeviceList::CategoryNames> names;
    int liveLists = 0;
};

// Never destroyed: the standard device list may be destroyed at clean-up after the
// statics of this file are gone.
SharedCategoryNames& shared() {
    static auto* state = new SharedCategoryNames;
    return *state;
}

}  // namespace

ExternalDeviceList::ExternalDeviceList() { ++shared().liveLists; }

ExternalDeviceList::~ExternalDeviceList() {
    for (ExternalDeviceGroup& group : m_groups) {
        group.clear();
    }
    if (--shared().liveLists == 0) {
        shared().names.reset();
    }
}

const ExternalDeviceList::CategoryNames& ExternalDeviceList::getCategoryNames() {
    std::optional<CategoryNames>& names = shared().names;
    if (!names) {
        names.emplace();
        for (std::size_t category = 0; category < kCategoryNameTexts.size(); ++category) {
            std::optional<InternationalString> text = findStringResource(kCategoryNameTexts[category]);
            if (!text) {
                VAssertDoAssertion(u"ExternalDeviceList::getCategoryNames", __LINE__, "result != FALSE");
                continue;
            }
            (*names)[category] = std::move(*text);
        }
    }
    return *names;
}

InternationalString ExternalDeviceList::getCategoryName(int category) {
    if (!DeviceCategories::isDeviceCategory(category)) {
        return {};
    }
    return getCategoryNames()[static_cast<std::size_t>(category)];
}

void ExternalDeviceList::addDeviceType(DeviceCategories::DeviceCats category, std::unique_ptr<ExternalDevice> device) {
    if (!DeviceCategories::isDeviceCategory(category)) {
        VAssertDoAssertion(u"ExternalDeviceList::addDeviceType", __LINE__, "category < DeviceCatCount");
        return;
    }
    m_groups[static_cast<std::size_t>(category)].add(std::move(device));
}

void ExternalDeviceList::addOutput(DeviceCategories::DeviceCats category, int deviceId, unsigned nameStringId,
                                   unsigned iconId) {
    addDeviceType(category, std::make_unique<ExternalDevice>(deviceId, category, nameStringId, iconId));
}

void ExternalDeviceList::addDryOutputDeviceType(int deviceId, unsigned nameStringId, unsigned iconId) {
    addOutput(DeviceCategories::DryOutput, deviceId, nameStringId, iconId);
}

void ExternalDeviceList::addWetOutputDeviceType(int deviceId, unsigned nameStringId, unsigned iconId) {
    addOutput(DeviceCategories::WetOutput, deviceId, nameStringId, iconId);
}

void ExternalDeviceList::addSuppressionDeviceType(int deviceId, unsigned nameStringId, unsigned iconId) {
    addOutput(DeviceCategories::SuppressionOutput, deviceId, nameStringId, iconId);
}

void ExternalDeviceList::addCO2SuppressionDeviceType(int deviceId, unsigned nameStringId, unsigned iconId) {
    addOutput(DeviceCategories::CO2SuppressionOutput, deviceId, nameStringId, iconId);
}

void ExternalDeviceList::addInputDeviceType(int deviceId, unsigned nameStringId, int eventTypeId, unsigned iconId) {
    const EventDesc* event = EventTypeList::getReference().find(eventTypeId);
    if (event == nullptr) {
        VAssertDoAssertion(u"ExternalDeviceList::addInputDeviceType", __LINE__, "pEvent != NULL");
        addOutput(DeviceCategories::InputSwitch, deviceId, nameStringId, iconId);
        return;
    }
    addDeviceType(DeviceCategories::InputSwitch,
                  std::make_unique<ExternalDevice>(deviceId, DeviceCategories::InputSwitch, nameStringId, *event, iconId));
}

void ExternalDeviceList::sortLists() {
    for (ExternalDeviceGroup& group : m_groups) {
        group.sortDevices();
    }
}

const ExternalDevice* ExternalDeviceList::find(int deviceId) const {
    for (const ExternalDeviceGroup& group : m_groups) {
        if (const ExternalDevice* device = group.find(deviceId); device != nullptr) {
            return device;
        }
    }
    return nullptr;
}

const ExternalDevice* ExternalDeviceList::find(std::u16string_view name) const {
    for (const ExternalDeviceGroup& group : m_groups) {
        if (const ExternalDevice* device = group.find(name); device != nullptr) {
            return device;
        }
    }
    return nullptr;
}

const ExternalDeviceGroup& ExternalDeviceList::getDeviceList(int category) const {
    static const auto* noDevices = new ExternalDeviceGroup;  // outlives every list, see shared()
    if (!DeviceCategories::isDeviceCategory(category)) {
        return *noDevices;
    }
    return m_groups[static_cast<std::size_t>(category)];
}

const ExternalDevice* ExternalDeviceList::getNullOutput() const {
    const ExternalDeviceGroup& nullOutputs = getDeviceList(DeviceCategories::NullOutput);
    return nullOutputs.getSize() > 0 ? nullOutputs.getElementAt(0) : nullptr;
}
