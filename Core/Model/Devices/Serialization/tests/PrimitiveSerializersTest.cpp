#include "Core/Model/Devices/Serialization/BitVectorSerializer.h"
#include "Core/Model/Devices/Serialization/IntegerSerializers.h"
#include "Core/Model/Devices/Serialization/PeltaPrimitives.h"
#include "Core/Model/Devices/Serialization/TextSerializers.h"
#include "Core/Model/Devices/Serialization/ValueSerializers.h"
#include "Core/Model/Devices/Serialization/tests/SerializerTestSupport.h"

#include "Utils/Model/Base/DateOnlyType.h"
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/BitVectorParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParamInfo.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"
#include "Utils/Model/VParam/Objects/ParamObject.h"
#include "Utils/Model/VParam/Time/DateOnlyParamInfo.h"
#include "Utils/Model/VParam/Time/TimeParamInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

IntegerParam integer(std::int32_t value) {
    return IntegerParam(IntegerParam::getUnassociatedIntegerParamInfo(), value);
}

StringParam text(const char16_t* value) {
    return StringParam(StringParam::getUnassociatedStringParamInfo(), value, 0);
}

DoubleParam number(double value) {
    return DoubleParam(DoubleParam::getUnassociatedDoubleParamInfo(), value);
}

struct IntegerCase {
    const PrimitiveSerializer& serializer;
    std::int32_t value;
    std::optional<StreamBytes> bytes;
};

TEST(PrimitiveSerializersTest, IntegersGoOutLittleEndianInTheirWidthOrNotAtAll) {
    const UInt8Serializer uint8;
    const UInt16Serializer uint16;
    const UInt32Serializer uint32;
    const Int8Serializer int8;
    const Int16Serializer int16;
    const Int32Serializer int32;
    const IntegerCase cases[] = {
        {uint8, 255, StreamBytes{0xFF}},
        {uint8, 256, std::nullopt},
        {uint8, -1, std::nullopt},
        {uint16, 0x1234, StreamBytes{0x34, 0x12}},
        {uint16, 65535, StreamBytes{0xFF, 0xFF}},
        // Went out as 4464 (70 11) once.
        {uint16, 70000, std::nullopt},
        {uint32, -1, StreamBytes{0xFF, 0xFF, 0xFF, 0xFF}},
        {int8, -128, StreamBytes{0x80}},
        {int8, 128, std::nullopt},
        {int16, -2, StreamBytes{0xFE, 0xFF}},
        {int16, 32768, std::nullopt},
        {int32, 0x01020304, StreamBytes{0x04, 0x03, 0x02, 0x01}},
    };
    for (const IntegerCase& c : cases) {
        EXPECT_EQ(written(c.serializer, integer(c.value)), c.bytes) << toUtf8(c.serializer.getName()) << " " << c.value;
    }
}

struct IntegerReadCase {
    const PrimitiveSerializer& serializer;
    StreamBytes bytes;
    std::int32_t value;
};

TEST(PrimitiveSerializersTest, IntegersReadSignOrZeroExtended) {
    const UInt8Serializer uint8;
    const UInt16Serializer uint16;
    const UInt32Serializer uint32;
    const Int8Serializer int8;
    const Int16Serializer int16;
    const IntegerReadCase cases[] = {
        {uint8, {0xFF}, 255},
        {int8, {0x80}, -128},
        {uint16, {0xFF, 0xFF}, 65535},
        {int16, {0xFE, 0xFF}, -2},
        // An unsigned 32-bit value above 2147483647 is the negative int of the same bits.
        {uint32, {0xFF, 0xFF, 0xFF, 0xFF}, -1},
    };
    for (const IntegerReadCase& c : cases) {
        IntegerParam param = integer(7);
        ASSERT_TRUE(readInto(c.serializer, c.bytes, param).accepted) << toUtf8(c.serializer.getName());
        EXPECT_EQ(param.getValue(), c.value) << toUtf8(c.serializer.getName());
        EXPECT_EQ(written(c.serializer, param), c.bytes) << toUtf8(c.serializer.getName());
    }
}

TEST(PrimitiveSerializersTest, AShortStreamReadsNothingAndLeavesTheParameter) {
    IntegerParam param = integer(7);
    const ReadResult result = readInto(Int32Serializer(), StreamBytes{1, 2, 3}, param);
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(result.left, 3);
    EXPECT_EQ(param.getValue(), 7);
}

TEST(PrimitiveSerializersTest, AValueTheParameterRefusesGivesFalse) {
    const IntegerParamInfo small(40, 0, 0, 0, u"Small", false, false, 0, 10);
    IntegerParam param(small, 3);
    EXPECT_FALSE(readInto(UInt8Serializer(), StreamBytes{11}, param).accepted);
    EXPECT_EQ(param.getValue(), 3);
}

TEST(PrimitiveSerializersTest, BooleansAreOneByteAndRefuseOtherKinds) {
    const BoolSerializer serializer;
    BoolParam flag(BoolParam::getUnassociatedBoolParamInfo(), true);
    EXPECT_EQ(written(serializer, flag), StreamBytes{0x01});
    ASSERT_TRUE(readInto(serializer, StreamBytes{0x00}, flag).accepted);
    EXPECT_FALSE(flag.getValue());
    ASSERT_TRUE(readInto(serializer, StreamBytes{0x05}, flag).accepted);
    EXPECT_TRUE(flag.getValue());

    DoubleParam other = number(1.0);
    EXPECT_EQ(written(serializer, other), std::nullopt);
    EXPECT_FALSE(readInto(serializer, StreamBytes{0x01}, other).accepted);
    EXPECT_EQ(other.getValue(), 1.0);
}

TEST(PrimitiveSerializersTest, FixedPointIsASignedCountOfTheScale) {
    const VFixedSerializer serializer(3);
    EXPECT_EQ(InternationalString(serializer.getName()), u"VFIXED3");
    EXPECT_EQ(serializer.getScale(), 1000);
    EXPECT_EQ(written(serializer, number(12.3456)), (StreamBytes{0x3A, 0x30}));
    // Wrapped to another number once.
    EXPECT_EQ(written(serializer, number(32.768)), std::nullopt);

    DoubleParam param = number(0.0);
    ASSERT_TRUE(readInto(serializer, StreamBytes{0x3A, 0x30}, param).accepted);
    EXPECT_DOUBLE_EQ(param.getValue(), 12.346);
    ASSERT_TRUE(readInto(serializer, StreamBytes{0xFF, 0xFF}, param).accepted);
    EXPECT_DOUBLE_EQ(param.getValue(), -0.001);

    EXPECT_EQ(VFixedSerializer(0).getScale(), 1);
    EXPECT_EQ(VFixedSerializer(-2).getScale(), 1);
    // A scale past 10^9 would overflow; such a field is reported and kept at nine decimals.
    EXPECT_EQ(VFixedSerializer(12).getScale(), 1000000000);
    EXPECT_EQ(written(VFixedSerializer(0), number(-2.5)), (StreamBytes{0xFD, 0xFF}));
}

TEST(PrimitiveSerializersTest, DatesAreDaysSince1990) {
    const VDateSerializer serializer;
    const DateOnlyParam early(DateOnlyParam::getUnassociatedDateOnlyParamInfo(), 2, 1, 1990);
    EXPECT_EQ(written(serializer, early), (StreamBytes{0x01, 0x00}));
    DateOnlyParam date(DateOnlyParam::getUnassociatedDateOnlyParamInfo(), 2, 1, 2000);
    EXPECT_EQ(written(serializer, date), (StreamBytes{0x45, 0x0E}));

    DateOnlyParam empty(DateOnlyParam::getUnassociatedDateOnlyParamInfo());
    EXPECT_EQ(written(serializer, empty), (StreamBytes{0x00, 0x00}));
    // 0 is 1 January 1990, before this parameter's first date (2000): refused.
    EXPECT_FALSE(readInto(serializer, StreamBytes{0x00, 0x00}, empty).accepted);
    EXPECT_TRUE(empty.isEmpty());
    ASSERT_TRUE(readInto(serializer, StreamBytes{0x45, 0x0E}, empty).accepted);
    EXPECT_EQ(empty.getDate(), DateOnlyType(2, 1, 2000));

    // Wrapped to another date once.
    const DateOnlyParam tooEarly(DateOnlyParam::getUnassociatedDateOnlyParamInfo(), 31, 12, 1989);
    EXPECT_EQ(written(serializer, tooEarly), std::nullopt);
    EXPECT_EQ(written(serializer, number(1.0)), std::nullopt);
}

TEST(PrimitiveSerializersTest, TimesOfDayAreTwoSecondCounts) {
    const VTimeSerializer serializer;
    // 13:00:01 on 1 March 2020.
    TimeParam time(TimeParam::getUnassociatedTimeParamInfo(), 1583067601);
    EXPECT_EQ(written(serializer, time), (StreamBytes{0x68, 0x5B}));

    ASSERT_TRUE(readInto(serializer, StreamBytes{0x00, 0x00}, time).accepted);
    EXPECT_EQ(time.getTime().getSeconds(), 1583020800);
    ASSERT_TRUE(readInto(serializer, StreamBytes{0x68, 0x5B}, time).accepted);
    EXPECT_EQ(time.getTime().getSeconds(), 1583067600);
    // 43200 units would be midnight of the next day; the field is taken all the same.
    const ReadResult late = readInto(serializer, StreamBytes{0xC0, 0xA8, 0x01}, time);
    EXPECT_FALSE(late.accepted);
    EXPECT_EQ(late.left, 1);
    EXPECT_EQ(time.getTime().getSeconds(), 1583067600);
}

struct TextCase {
    const char16_t* text;
    std::optional<StreamBytes> bytes;
};

TEST(PrimitiveSerializersTest, NarrowTextsTakeOneBytePerCharacterAndAreNeverCut) {
    const CharArraySerializer serializer(8);
    EXPECT_EQ(serializer.getSizeOf(), 8);
    const TextCase cases[] = {
        {u"ABC", StreamBytes{0x41, 0x42, 0x43, 0, 0, 0, 0, 0}},
        {u"", StreamBytes{0, 0, 0, 0, 0, 0, 0, 0}},
        {u"ABCDEFG", StreamBytes{0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0}},
        // Cut to ABCD once; a full field would leave no zero byte to end it.
        {u"ABCDEFGH", std::nullopt},
        // One encoding for every text: é is its Latin-1 byte, not a UTF-16 unit.
        {u"\u00E9t\u00E9", StreamBytes{0xE9, 0x74, 0xE9, 0, 0, 0, 0, 0}},
        {u"\u4E2D", std::nullopt},
    };
    for (const TextCase& c : cases) {
        const StringParam param = text(c.text);
        const std::optional<StreamBytes> bytes = written(serializer, param);
        EXPECT_EQ(bytes, c.bytes) << toUtf8(c.text);
        if (bytes) {
            StringParam back = text(u"x");
            ASSERT_TRUE(readInto(serializer, *bytes, back).accepted);
            EXPECT_EQ(back.getValue(), c.text) << "read the way it is written";
        }
    }
}

TEST(PrimitiveSerializersTest, ARefusedTextIsLoggedWithItsParameterAndField) {
    ScopedLogCapture capture(VLogger::getLogger(u"Devices"), VLogger::Trace);
    const StringParamInfo info(45, u"Label", 0, nullptr, false, false, 0, 40, nullptr);
    const StringParam label(info, u"ABCDEFGH", 0);
    EXPECT_EQ(written(CharArraySerializer(8), label), std::nullopt);
    ASSERT_EQ(capture.getLines().size(), 1U);
    EXPECT_EQ(capture.getLines()[0].message, u"text of param 'Label' does not fit field CHAR8\n");
}

TEST(PrimitiveSerializersTest, NarrowTextsReadToTheFirstZeroByte) {
    const CharArraySerializer serializer(4);
    StringParam param = text(u"x");
    ReadResult result = readInto(serializer, StreamBytes{0x41, 0x00, 0x42, 0x43, 0x44}, param);
    ASSERT_TRUE(result.accepted);
    EXPECT_EQ(result.left, 1);
    EXPECT_EQ(param.getValue(), u"A");

    // A device may fill the whole field.
    ASSERT_TRUE(readInto(serializer, StreamBytes{0x41, 0x42, 0x43, 0x44}, param).accepted);
    EXPECT_EQ(param.getValue(), u"ABCD");

    result = readInto(serializer, StreamBytes{0x41, 0x42, 0x43}, param);
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(result.left, 3);
    EXPECT_EQ(param.getValue(), u"ABCD");
}

TEST(PrimitiveSerializersTest, TextFieldsCarryAnyParameterAsItsText) {
    const CharArraySerializer serializer(4);
    EXPECT_EQ(written(serializer, integer(-42)), (StreamBytes{0x2D, 0x34, 0x32, 0x00}));
    IntegerParam param = integer(0);
    ASSERT_TRUE(readInto(serializer, StreamBytes{0x31, 0x37, 0x00, 0x00}, param).accepted);
    EXPECT_EQ(param.getValue(), 17);
    EXPECT_FALSE(readInto(serializer, StreamBytes{0x31, 0x41, 0x00, 0x00}, param).accepted);
    EXPECT_EQ(param.getValue(), 17);
}

TEST(PrimitiveSerializersTest, WideTextsTakeTwoBytesPerUnitAndAreNeverCut) {
    const WideCharArraySerializer serializer(4);
    EXPECT_EQ(serializer.getSizeOf(), 8);
    const TextCase cases[] = {
        {u"AB", StreamBytes{0x41, 0, 0x42, 0, 0, 0, 0, 0}},
        {u"\u4E2D\u00E9CD", StreamBytes{0x2D, 0x4E, 0xE9, 0, 0x43, 0, 0x44, 0}},
        {u"ABCDE", std::nullopt},
    };
    for (const TextCase& c : cases) {
        const std::optional<StreamBytes> bytes = written(serializer, text(c.text));
        EXPECT_EQ(bytes, c.bytes) << toUtf8(c.text);
        if (bytes) {
            StringParam back = text(u"x");
            ASSERT_TRUE(readInto(serializer, *bytes, back).accepted);
            EXPECT_EQ(back.getValue(), c.text);
        }
    }
    StringParam param = text(u"x");
    EXPECT_FALSE(readInto(serializer, StreamBytes{0x41, 0, 0x42, 0, 0}, param).accepted);
    EXPECT_EQ(param.getValue(), u"x");
}

TEST(PrimitiveSerializersTest, BitFieldsPackBitZeroIntoTheLowestBit) {
    const BitVectorParamInfo info(42, 0, 0, 10, u"Inputs", false, false);
    const BitVectorSerializer serializer(10);
    EXPECT_EQ(serializer.getSizeOf(), 2);
    EXPECT_EQ(serializer.getLength(), 10U);

    BitVectorParam bits(info);
    bits.setBitEnable(0, true);
    bits.setBitEnable(9, true);
    EXPECT_EQ(written(serializer, bits), (StreamBytes{0x01, 0x02}));

    BitVectorParam back(info);
    // The unused high bits of the last byte are ignored.
    ASSERT_TRUE(readInto(serializer, StreamBytes{0x81, 0xFD}, back).accepted);
    EXPECT_EQ(back.getValue(), (BitVectorParam::Bits{true, false, false, false, false, false, false, true, true, false}));

    const ReadResult shortRead = readInto(serializer, StreamBytes{0x01}, back);
    EXPECT_FALSE(shortRead.accepted);
    EXPECT_EQ(shortRead.left, 1);
    EXPECT_EQ(written(serializer, integer(1)), std::nullopt);
}

TEST(PrimitiveSerializersTest, ABitVectorOfAnotherSizeNeverReadsPastItsBits) {
    const BitVectorParamInfo shortInfo(43, 0, 0, 3, u"Short", false, false);
    BitVectorParam bits(shortInfo);
    bits.setValue(0x7U);
    EXPECT_EQ(written(BitVectorSerializer(10), bits), (StreamBytes{0x07, 0x00}));
    EXPECT_EQ(written(BitVectorSerializer(2), bits), (StreamBytes{0x03}));
}

TEST(PrimitiveSerializersTest, DevicePrimitivesAreRawLittleEndianFields) {
    SendStream out;
    out << PeltaPrimitiveU16{0xBEEF} << PeltaPrimitiveS16{-2} << PeltaPrimitiveS32{-3} << PeltaPrimitiveF{1.0F};
    StreamBytes bytes;
    out.flushTo(bytes);
    EXPECT_EQ(bytes, (StreamBytes{0xEF, 0xBE, 0xFE, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F}));

    RecvStream in(bytes);
    PeltaPrimitiveU16 u16;
    PeltaPrimitiveS16 s16;
    PeltaPrimitiveS32 s32;
    PeltaPrimitiveF f;
    in >> u16 >> s16 >> s32 >> f;
    EXPECT_EQ(u16.value, 0xBEEF);
    EXPECT_EQ(s16.value, -2);
    EXPECT_EQ(s32.value, -3);
    EXPECT_EQ(f.value, 1.0F);
}

// An object with an integer and a text, to reach parameters by key.
class KeyedObject : public ParamObject {
public:
    explicit KeyedObject(const ObjectClassInfo& info) : ParamObject(info) {}
    KeyedObject(const KeyedObject&) = default;
    std::unique_ptr<ParamObject> cloneObj() const override { return std::make_unique<KeyedObject>(*this); }
};

class KeyedClassInfo : public ObjectClassInfo {
public:
    KeyedClassInfo() : ObjectClassInfo(InternationalString(u"Keyed"), 90, VersionType(), VersionType()) {
        appendParameter(std::make_unique<IntegerParamInfo>(1, 0, 0, 0, u"Count", false, false, -1000, 1000));
        appendParameter(std::make_unique<StringParamInfo>(2, 0, 0, u"Label", false, false, 0, 20, nullptr));
        setup();
    }
    const char16_t* getSerializationName() const override { return getName(); }
    std::unique_ptr<ParamObject> createParamObject() const override { return std::make_unique<KeyedObject>(*this); }
};

TEST(PrimitiveSerializersTest, ObjectsAreReachedByKeyAndAMissingParameterIsRefused) {
    const KeyedClassInfo schema;
    const std::unique_ptr<ParamObject> object = schema.createParamObject();
    const Int16Serializer serializer;

    RecvStream in(StreamBytes{0xFE, 0xFF});
    VParamKey count(1);
    ASSERT_TRUE(serializer.deserialize(in, *object, count));
    EXPECT_EQ(object->getIntegerParam(1, 0), -2);

    SendStream out;
    VParamKey again(1);
    ASSERT_TRUE(serializer.serialize(out, *object, again, false));
    StreamBytes bytes;
    out.flushTo(bytes);
    EXPECT_EQ(bytes, (StreamBytes{0xFE, 0xFF}));

    VParamKey missing(7);
    EXPECT_FALSE(serializer.serialize(out, *object, missing, false));
    VParamKey missingToo(7);
    RecvStream more(StreamBytes{0x01, 0x00});
    EXPECT_FALSE(serializer.deserialize(more, *object, missingToo));
    EXPECT_EQ(more.getSize(), 2);
}

}  // namespace
