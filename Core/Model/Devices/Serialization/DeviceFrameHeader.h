#pragma once

#include "Core/Model/Comms/Messages/VMessageHeader.h"
#include "Utils/Model/Base/VersionType.h"

class DeviceFrameBuilder;
class FireSystemElement;

// The header of one device's block in a configuration stream: the command (0 in
// configuration files), the device's address and its device type and version.
class DeviceFrameHeader : public VMessageHeader {
public:
    DeviceFrameHeader(std::uint16_t command, const AddressType& address, const TypeVer& deviceTypeAndVersion);
    // The element's address, and its type and version by getElementTypeAndVersion.
    DeviceFrameHeader(std::uint16_t command, const FireSystemElement& element);
    DeviceFrameHeader(const DeviceFrameHeader&) = default;
    DeviceFrameHeader& operator=(const DeviceFrameHeader&) = default;
    ~DeviceFrameHeader() override;

    std::unique_ptr<VMessageHeader> clone() const override;
    void accept(MessageHeaderVisitor& visitor) const override;

    const TypeVer& getDeviceTypeAndVersion() const { return m_deviceTypeAndVersion; }
    void setDeviceTypeAndVersion(const TypeVer& deviceTypeAndVersion) { m_deviceTypeAndVersion = deviceTypeAndVersion; }

    // The type and version a frame names the element by: its firmware version (parameter
    // 508) when its class has an entry for exactly that version, else its class's own.
    static TypeVer getElementTypeAndVersion(const FireSystemElement& element);

protected:
    // Command 0, an empty address, type 0 and version 0.0.0: the header a frame builder
    // fills from a stream.
    DeviceFrameHeader();
    friend class DeviceFrameBuilder;

private:
    TypeVer m_deviceTypeAndVersion;
};
