#pragma once

#include "Core/Model/Devices/Serialization/PrimitiveSerializer.h"
#include "Utils/Model/CoreUtils/VSingleton.h"

#include <map>
#include <memory>
#include <string>

// Finds a primitive serializer by its type name, ignoring case (ASCII letters), so that
// message structures described by data can name a field's type. Built with the integer,
// boolean and default fixed-point serializers (uint8, uint16, uint32, int8, int16, int32,
// bool, and vfixed and vfixed3: two separate serializers with three decimals); the
// plug-ins add theirs at start-up. Filled during start-up and only read afterwards, so it
// takes no lock.
class PrimitiveSerializerRegistry : public VSingleton<PrimitiveSerializerRegistry> {
    friend class VSingleton<PrimitiveSerializerRegistry>;

public:
    PrimitiveSerializerRegistry(const PrimitiveSerializerRegistry&) = delete;
    PrimitiveSerializerRegistry& operator=(const PrimitiveSerializerRegistry&) = delete;

    // Registers the serializer under its own name; see the form with a name.
    bool addToMap(std::unique_ptr<PrimitiveSerializer> serializer);
    // Registers the serializer under the name, which keeps its owner either way: a null
    // serializer, a null or empty name, or a name already taken (the first registration
    // wins) gives false and the newcomer is destroyed.
    bool addToMap(std::unique_ptr<PrimitiveSerializer> serializer, const char16_t* name);
    // The serializer of the name in any case; null for a null, empty or unknown name.
    const PrimitiveSerializer* getSerializer(const char16_t* name) const;

private:
    PrimitiveSerializerRegistry();
    ~PrimitiveSerializerRegistry() override;

    static std::u16string keyOf(const char16_t* name);

    std::map<std::u16string, std::unique_ptr<PrimitiveSerializer>> m_serializers;
};
