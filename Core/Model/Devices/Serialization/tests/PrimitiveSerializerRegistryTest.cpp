#include "Core/Model/Devices/Serialization/PrimitiveSerializerRegistry.h"

#include "Core/Model/Devices/Serialization/BitVectorSerializer.h"
#include "Core/Model/Devices/Serialization/TextSerializers.h"
#include "Core/Model/Devices/Serialization/tests/SerializerTestSupport.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const PrimitiveSerializerRegistry& registry() {
    return PrimitiveSerializerRegistry::getReference();
}

// A serializer that tells when it is destroyed, to see who owns it.
class TracedSerializer final : public PrimitiveSerializer {
public:
    TracedSerializer(const char16_t* name, bool& destroyed) : m_name(name), m_destroyed(destroyed) {}
    ~TracedSerializer() override { m_destroyed = true; }
    int getSizeOf() const override { return 0; }
    const char16_t* getName() const override { return m_name; }
    bool serializeParam(SendStream&, const AbstractParam&, bool) const override { return true; }
    bool deserializeParam(RecvStream&, AbstractParam&) const override { return true; }

private:
    const char16_t* m_name;
    bool& m_destroyed;
};

TEST(PrimitiveSerializerRegistryTest, HoldsTheCoreSerializersUnderTheirNames) {
    for (const char16_t* name : {u"UINT8", u"UINT16", u"UINT32", u"INT8", u"INT16", u"INT32", u"bool", u"VFIXED3"}) {
        const PrimitiveSerializer* serializer = registry().getSerializer(name);
        ASSERT_NE(serializer, nullptr) << toUtf8(name);
        EXPECT_EQ(InternationalString(serializer->getName()), InternationalString(name));
    }
    const PrimitiveSerializer* shortName = registry().getSerializer(u"VFIXED");
    ASSERT_NE(shortName, nullptr);
    EXPECT_EQ(InternationalString(shortName->getName()), u"VFIXED3");
}

TEST(PrimitiveSerializerRegistryTest, LooksNamesUpInAnyCase) {
    const PrimitiveSerializer* upper = registry().getSerializer(u"UINT16");
    EXPECT_EQ(registry().getSerializer(u"Uint16"), upper);
    EXPECT_EQ(registry().getSerializer(u"uint16"), upper);
    EXPECT_EQ(registry().getSerializer(u""), nullptr);
    EXPECT_EQ(registry().getSerializer(nullptr), nullptr);
    EXPECT_EQ(registry().getSerializer(u"UINT64"), nullptr);
}

TEST(PrimitiveSerializerRegistryTest, TheTwoDefaultFixedPointsAreSeparateButAlike) {
    const PrimitiveSerializer* plain = registry().getSerializer(u"vfixed");
    const PrimitiveSerializer* sized = registry().getSerializer(u"vfixed3");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(sized, nullptr);
    EXPECT_NE(plain, sized);
    const DoubleParam value(DoubleParam::getUnassociatedDoubleParamInfo(), -1.5);
    EXPECT_EQ(written(*plain, value), written(*sized, value));
    EXPECT_EQ(written(*plain, value), (StreamBytes{0x24, 0xFA}));
}

TEST(PrimitiveSerializerRegistryTest, TheFirstRegistrationOfANameWinsAndTheRegistryOwnsEveryNewcomer) {
    auto& writable = PrimitiveSerializerRegistry::getReference();
    const PrimitiveSerializer* first = registry().getSerializer(u"bool");

    bool destroyed = false;
    EXPECT_FALSE(writable.addToMap(std::make_unique<TracedSerializer>(u"BOOL", destroyed)));
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(registry().getSerializer(u"bool"), first);

    destroyed = false;
    EXPECT_FALSE(writable.addToMap(std::make_unique<TracedSerializer>(u"", destroyed)));
    EXPECT_TRUE(destroyed);
    destroyed = false;
    EXPECT_FALSE(writable.addToMap(std::make_unique<TracedSerializer>(u"x", destroyed), nullptr));
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(writable.addToMap(nullptr));

    destroyed = false;
    auto traced = std::make_unique<TracedSerializer>(u"TracedForTest", destroyed);
    const PrimitiveSerializer* added = traced.get();
    EXPECT_TRUE(writable.addToMap(std::move(traced)));
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(registry().getSerializer(u"TRACEDFORTEST"), added);
}

TEST(PrimitiveSerializerRegistryTest, PlugInsAddSizedVariantsUnderTheirNames) {
    auto& writable = PrimitiveSerializerRegistry::getReference();
    EXPECT_TRUE(writable.addToMap(std::make_unique<CharArraySerializer>(21)));
    EXPECT_TRUE(writable.addToMap(std::make_unique<WideCharArraySerializer>(32)));
    EXPECT_TRUE(writable.addToMap(std::make_unique<BitVectorSerializer>(256)));
    EXPECT_EQ(registry().getSerializer(u"char21")->getSizeOf(), 21);
    EXPECT_EQ(registry().getSerializer(u"Wchar32")->getSizeOf(), 64);
    EXPECT_EQ(registry().getSerializer(u"BITS256")->getSizeOf(), 32);
}

TEST(PrimitiveSerializerRegistryTest, TemporaryParametersComeFromTheSerializersDescription) {
    const std::unique_ptr<VParam> integer = registry().getSerializer(u"UINT8")->createTempParam();
    ASSERT_NE(integer, nullptr);
    EXPECT_NE(dynamic_cast<IntegerParam*>(integer.get()), nullptr);
    EXPECT_EQ(registry().getSerializer(u"VFIXED3")->createTempParam(), nullptr);
}

}  // namespace
