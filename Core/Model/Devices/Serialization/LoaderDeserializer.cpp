#include "Core/Model/Devices/Serialization/LoaderDeserializer.h"

#include "Core/Model/Devices/ParamObjs/DeviceDeserializationException.h"

LoaderDeserializer::LoaderDeserializer(RecvStream& in, unsigned version, const ElementModelInfo* modelInfo,
                                       std::unique_ptr<DeviceFrameBuilder> builder)
    : DataTransferDeserializer(in, version, modelInfo, std::move(builder)) {}

LoaderDeserializer::~LoaderDeserializer() = default;

void LoaderDeserializer::updateRoot(const TypeVer& typeVer, const AddressType& address) {
    if (findTypeInfo(typeVer) == nullptr) {
        throw markThrowPoint(DeviceDeserializationException(typeVer, address),
                             u"Core\\Model\\Devices\\Serialization\\LoaderDeserializer", 41);
    }
}
