#pragma once

#include "Core/Model/Comms/Messages/VMessageHeader.h"
#include "Utils/Model/Base/VersionType.h"

class DeviceFrameBuilder;

// The header of one device's block in a configuration stream: the command (0 in
// configuration files), the device's address and its device type and version.
class DeviceFrameHeader : public VMessageHeader {
public:
    DeviceFrameHeader(std::uint16_t command, const AddressType& address, const TypeVer& deviceTypeAndVersion);
    DeviceFrameHeader(const DeviceFrameHeader&) = default;
    DeviceFrameHeader& operator=(const DeviceFrameHeader&) = default;
    ~DeviceFrameHeader() override;

    std::unique_ptr<VMessageHeader> clone() const override;
    void accept(MessageHeaderVisitor& visitor) const override;

    const TypeVer& getDeviceTypeAndVersion() const { return m_deviceTypeAndVersion; }
    void setDeviceTypeAndVersion(const TypeVer& deviceTypeAndVersion) { m_deviceTypeAndVersion = deviceTypeAndVersion; }

protected:
    // Command 0, an empty address, type 0 and version 0.0.0: the header a frame builder
    // fills from a stream.
    DeviceFrameHeader();
    friend class DeviceFrameBuilder;

private:
    TypeVer m_deviceTypeAndVersion;
};
