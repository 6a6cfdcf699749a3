#include "Core/Model/Devices/Serialization/DataTransferDeserializer.h"

#include "Core/Model/Devices/Serialization/DeserializationException.h"
#include "Core/Model/Devices/Serialization/SimplePacketFramer.h"

DataTransferDeserializer::DataTransferDeserializer(RecvStream& in, unsigned version, const ElementModelInfo* modelInfo,
                                                   std::unique_ptr<DeviceFrameBuilder> builder)
    : StructDeserializer(in, version, modelInfo, std::make_unique<SimplePacketFramer>()),
      m_pBuilder(builder != nullptr ? std::move(builder) : std::make_unique<DeviceFrameBuilder>()) {}

DataTransferDeserializer::~DataTransferDeserializer() = default;

std::unique_ptr<DeviceFrameHeader> DataTransferDeserializer::deserializeFrameHeader() {
    m_pBuilder->clear();
    std::unique_ptr<VMessageHeader> header = m_pBuilder->removeFrame(m_deviceStream, getMainStream());
    if (auto* deviceHeader = dynamic_cast<DeviceFrameHeader*>(header.get())) {
        header.release();
        return std::unique_ptr<DeviceFrameHeader>(deviceHeader);
    }
    m_deviceStream.clear();  // no element owns what came with it
    throw markThrowPoint(DeserializationException(), u"Core\\Model\\Devices\\Serialization\\DataTransferDeserializer",
                         __LINE__);
}

void DataTransferDeserializer::getTypeAndAddress(TypeVer& typeVer, AddressType& address) {
    const std::unique_ptr<DeviceFrameHeader> header = deserializeFrameHeader();
    address = header->getAddress();
    typeVer = header->getDeviceTypeAndVersion();
}
