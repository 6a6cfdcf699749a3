#pragma once

#include "Core/Model/Devices/Serialization/DataTransferDeserializer.h"

// The deserializer of configuration files: a device of a version the catalogue does not
// hold is loaded with the closest version of its class and listed as an upgrade or an old
// device; a root whose type is unknown altogether fails the whole stream.
class LoaderDeserializer : public DataTransferDeserializer {
public:
    LoaderDeserializer(RecvStream& in, unsigned version, const ElementModelInfo* modelInfo,
                       std::unique_ptr<DeviceFrameBuilder> builder = nullptr);
    ~LoaderDeserializer() override;

protected:
    // Raises DeviceDeserializationException, naming the root's own type and address,
    // when no version of the root's class is known. Reads nothing from the stream.
    void updateRoot(const TypeVer& typeVer, const AddressType& address) override;
    bool forceLoad() const override { return true; }
};
