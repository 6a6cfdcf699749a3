#pragma once

#include "Utils/Model/VParam/Objects/AddressType.h"

#include <cstdint>

class ElementClassInfo;
class FireSystemElement;

// What identifies a device in the tables that outlive the element tree (the event
// database, device lists): its address, its class id and its serial number.
class DeviceDesc {
public:
    DeviceDesc() = default;
    explicit DeviceDesc(const FireSystemElement& element);
    // A null element gives an empty address, class id 0 and serial number 0.
    explicit DeviceDesc(const FireSystemElement* element);

    const AddressType& getAddress() const { return m_address; }
    std::uint16_t getClassId() const { return m_classId; }
    std::uint32_t getSerialNumber() const { return m_serialNumber; }
    // The class of the class id from the device catalogue; null for class id 0.
    const ElementClassInfo* getElementInfo() const;

    // The element's parameter 1001 when it is a non-empty signed or unsigned integer
    // parameter; 0 otherwise (absent, another kind, or empty).
    static std::uint32_t getSerialNumber(const FireSystemElement& element);

private:
    AddressType m_address;
    std::uint16_t m_classId = 0;
    std::uint32_t m_serialNumber = 0;
};
