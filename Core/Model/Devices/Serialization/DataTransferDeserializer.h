#pragma once

#include "Core/Model/Devices/Serialization/DeviceFrameBuilder.h"
#include "Core/Model/Devices/Serialization/DeviceFrameHeader.h"
#include "Core/Model/Devices/Serialization/StructDeserializer.h"
#include "Utils/Model/Streams/RecvStream.h"

#include <memory>

// Reads a stream written by the data-transfer serializer: one device frame per element,
// whose header gives the element's type, version and address and whose payload holds the
// element's packets.
class DataTransferDeserializer : public StructDeserializer {
public:
    // Null builder: a device frame builder.
    DataTransferDeserializer(RecvStream& in, unsigned version, const ElementModelInfo* modelInfo,
                             std::unique_ptr<DeviceFrameBuilder> builder = nullptr);
    ~DataTransferDeserializer() override;

protected:
    RecvStream& getDeviceStream() override { return m_deviceStream; }
    void getTypeAndAddress(TypeVer& typeVer, AddressType& address) override;
    // Takes the next frame from the main stream, leaving its payload in the device stream.
    // Raises DeserializationException when it is no device frame (or no frame at all).
    std::unique_ptr<DeviceFrameHeader> deserializeFrameHeader();

private:
    RecvStream m_deviceStream;
    std::unique_ptr<DeviceFrameBuilder> m_pBuilder;
};
