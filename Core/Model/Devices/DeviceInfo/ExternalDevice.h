#pragma once

#include "Core/Model/Devices/DeviceInfo/DeviceCategories.h"
#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/VParam/VDescriptor.h"

#include <memory>

class ElementClassInfo;
class EventDesc;

// A kind of equipment a detector's input or output can be wired to: an id, a category, a
// name, an icon and, for an input, the event type it raises. The icon stays a resource id
// here; the user interface turns it into an image.
class ExternalDevice : public VDescriptor {
public:
    ExternalDevice(int deviceId, int category, unsigned nameStringId, unsigned iconId);
    // An input that raises `event`, which must outlive the device (event types live in
    // the event type list until the program ends).
    ExternalDevice(int deviceId, int category, unsigned nameStringId, const EventDesc& event, unsigned iconId);
    ExternalDevice(const ExternalDevice&) = default;
    ExternalDevice& operator=(const ExternalDevice&) = delete;

    const char16_t* getName() const override { return m_name.c_str(); }
    // Null: icons are turned into images by the user interface, from getIconId.
    VIconHandle getIcon() const override { return nullptr; }
    virtual std::unique_ptr<ExternalDevice> clone() const;
    virtual bool mayBeAppliedToElement(const ElementClassInfo& /*elementClass*/) const { return true; }

    int getDeviceId() const { return m_deviceId; }
    int getType() const { return m_type; }
    unsigned getIconId() const { return m_iconId; }
    // The event type an input raises; null for outputs.
    const EventDesc* getEvent() const { return m_event; }

    // Whether the device is of the category; a CO2 suppression output also counts as a
    // suppression output, and both as wet outputs.
    bool isOfType(int category) const;
    bool isIdentical(const ExternalDevice& other) const;

    bool operator==(const ExternalDevice& other) const { return m_deviceId == other.m_deviceId; }
    bool operator==(int deviceId) const { return m_deviceId == deviceId; }
    bool operator<(const ExternalDevice& other) const { return m_deviceId < other.m_deviceId; }

protected:
    // A device whose name the subclass supplies; it must have an icon.
    ExternalDevice(int deviceId, int category, const EventDesc* event, unsigned iconId);

private:
    InternationalString m_name;
    int m_type;
    const EventDesc* m_event;
    int m_deviceId;
    unsigned m_iconId;
};
