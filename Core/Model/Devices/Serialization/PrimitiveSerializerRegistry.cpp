#include "Core/Model/Devices/Serialization/PrimitiveSerializerRegistry.h"

#include "Core/Model/Devices/Serialization/IntegerSerializers.h"
#include "Core/Model/Devices/Serialization/ValueSerializers.h"

#include <algorithm>

namespace {

constexpr int kDefaultFixedDecimals = 3;

}  // namespace

PrimitiveSerializerRegistry::PrimitiveSerializerRegistry() {
    addToMap(std::make_unique<UInt8Serializer>());
    addToMap(std::make_unique<UInt16Serializer>());
    addToMap(std::make_unique<UInt32Serializer>());
    addToMap(std::make_unique<Int8Serializer>());
    addToMap(std::make_unique<Int16Serializer>());
    addToMap(std::make_unique<Int32Serializer>());
    addToMap(std::make_unique<BoolSerializer>());
    // Older message descriptions name the default fixed point without its decimals.
    addToMap(std::make_unique<VFixedSerializer>(kDefaultFixedDecimals), u"VFIXED");
    addToMap(std::make_unique<VFixedSerializer>(kDefaultFixedDecimals));
}

PrimitiveSerializerRegistry::~PrimitiveSerializerRegistry() = default;

bool PrimitiveSerializerRegistry::addToMap(std::unique_ptr<PrimitiveSerializer> serializer) {
    if (serializer == nullptr) {
        return false;
    }
    const char16_t* name = serializer->getName();
    return addToMap(std::move(serializer), name);
}

bool PrimitiveSerializerRegistry::addToMap(std::unique_ptr<PrimitiveSerializer> serializer, const char16_t* name) {
    if (serializer == nullptr || name == nullptr || *name == u'\0') {
        return false;
    }
    // try_emplace leaves the argument alone when the key is taken; the newcomer then goes
    // with this function's parameter.
    return m_serializers.try_emplace(keyOf(name), std::move(serializer)).second;
}

const PrimitiveSerializer* PrimitiveSerializerRegistry::getSerializer(const char16_t* name) const {
    if (name == nullptr || *name == u'\0') {
        return nullptr;
    }
    const auto found = m_serializers.find(keyOf(name));
    return found != m_serializers.end() ? found->second.get() : nullptr;
}

std::u16string PrimitiveSerializerRegistry::keyOf(const char16_t* name) {
    std::u16string key(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; });
    return key;
}
