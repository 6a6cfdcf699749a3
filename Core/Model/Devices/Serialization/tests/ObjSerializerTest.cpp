#include "Core/Model/Devices/Serialization/ObjDeserializeVisitor.h"
#include "Core/Model/Devices/Serialization/ObjSerializeVisitor.h"
#include "Core/Model/Devices/Serialization/ObjSerializer.h"
#include "Core/Model/Devices/Serialization/RecordTimeText.h"
#include "Core/Model/Devices/Serialization/tests/ObjRecordsTestSchema.h"
#include "Utils/Model/Base/DateOnlyType.h"
#include "Utils/Model/Base/FixedLocaleSource.h"
#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/Formatters/DateFormatter.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/ArrayParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Kinds/UnsignedIntegerParam.h"
#include "Utils/Model/VParam/Objects/AddressParam.h"
#include "Utils/Model/VParam/Objects/AddressType.h"
#include "Utils/Model/VParam/Time/DateOnlyParam.h"
#include "Utils/Model/VParam/Time/TimeParam.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

class ObjSerializerTest : public ::testing::Test {
protected:
    std::unique_ptr<ParamObject> makeObject() const { return info.createParamObject(); }

    template <class P>
    static P& param(ParamObject& object, std::uint16_t id) {
        return dynamic_cast<P&>(*object.getEditableParam(id));
    }

    static Bytes bytesOf(const SendStream& stream) {
        const std::uint8_t* data = stream.getRawDataPtr();
        return Bytes(data, data + stream.getSize());
    }

    // The record the default serializer writes for one parameter, or nothing.
    static Bytes recordOf(const AbstractParam& p) {
        SendStream stream;
        ObjSerializer().serializeParameter(stream, p, true);
        return bytesOf(stream);
    }

    static bool read(const Bytes& bytes, ParamObject& object) {
        RecvStream stream{StreamBytes(bytes.begin(), bytes.end())};
        return ObjSerializer().deserialize(stream, object);
    }

    RecordTestClass info;
};

// The record's value bytes for each kind; keys are single ids, the size is 16-bit LE.
TEST_F(ObjSerializerTest, RecordBytesByKind) {
    auto object = makeObject();
    param<IntegerParam>(*object, kCount) = -1;
    EXPECT_EQ(recordOf(param<IntegerParam>(*object, kCount)), (Bytes{1, 7, 0, 4, 0, 0xFF, 0xFF, 0xFF, 0xFF}));

    param<UnsignedIntegerParam>(*object, kSerial) = 0x80000001u;
    EXPECT_EQ(recordOf(param<UnsignedIntegerParam>(*object, kSerial)), (Bytes{1, 2, 0, 4, 0, 1, 0, 0, 0x80}));

    param<DoubleParam>(*object, kGain) = 1.0;
    EXPECT_EQ(recordOf(param<DoubleParam>(*object, kGain)), (Bytes{1, 3, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));

    param<BoolParam>(*object, kEnabled) = true;
    EXPECT_EQ(recordOf(param<BoolParam>(*object, kEnabled)), (Bytes{1, 4, 0, 1, 0, 1}));

    param<StringParam>(*object, kLabel) = InternationalString(u"Ab");
    EXPECT_EQ(recordOf(param<StringParam>(*object, kLabel)), (Bytes{1, 9, 0, 6, 0, 2, 0, 'A', 0, 'b', 0}));

    param<DateOnlyParam>(*object, kDay).setDate(DateOnlyType(18, 12, 2026), false);
    EXPECT_EQ(recordOf(param<DateOnlyParam>(*object, kDay)), (Bytes{1, 6, 0, 4, 0, 18, 12, 26, 0}));
}

TEST_F(ObjSerializerTest, BooleanIsTrueOnlyForTheByteOne) {
    for (const auto& [byte, expected] : std::vector<std::pair<std::uint8_t, bool>>{{1, true}, {2, false}, {0, false}}) {
        auto object = makeObject();
        param<BoolParam>(*object, kEnabled) = !expected;
        EXPECT_TRUE(read(Bytes{1, 4, 0, 1, 0, byte}, *object));
        EXPECT_EQ(static_cast<bool>(param<BoolParam>(*object, kEnabled)), expected) << int(byte);
    }
}

// Every kind, an array of nested objects and the capability ordering survive a round trip.
TEST_F(ObjSerializerTest, WholeObjectRoundTrip) {
    auto source = makeObject();
    param<IntegerParam>(*source, kCount) = -123456;
    param<UnsignedIntegerParam>(*source, kSerial) = 4000000000u;
    param<DoubleParam>(*source, kGain) = -2.5;
    param<BoolParam>(*source, kEnabled) = true;
    param<TimeParam>(*source, kStart).setTime(TimeType(1797563436));
    param<DateOnlyParam>(*source, kDay).setDate(DateOnlyType(29, 2, 2024), false);
    AddressType address;
    address.append(3);
    address.append(12);
    param<BaseAddressParam>(*source, kAddress).setAddress(address);
    param<StringParam>(*source, kLabel) = InternationalString(u"Hall \u00e9");
    param<IntegerParam>(*source, kCapacity) = 42;
    param<IntegerParam>(*source, kLastAlarm) = 9;
    param<IntegerParam>(*source, kLive) = 77;
    ArrayParam& channels = param<ArrayParam>(*source, kChannels);
    channels.setSize(2);
    param<IntegerParam>(dynamic_cast<ParamObject&>(channels.at(1)), 1) = -5;
    param<StringParam>(dynamic_cast<ParamObject&>(channels.at(1)), 2) = InternationalString(u"east");

    SendStream stream;
    ASSERT_TRUE(ObjSerializer().serialize(stream, *source));
    const Bytes bytes = bytesOf(stream);
    // The capability comes first although it is late in the list.
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ((Bytes{bytes[0], bytes[1], bytes[2]}), (Bytes{1, kCapacity, 0}));

    auto target = makeObject();
    AssertionCapture reports;
    ASSERT_TRUE(read(bytes, *target)) << ::testing::PrintToString(reports.reports());
    EXPECT_EQ(reports.count(), 0u);
    // The live status is not kept; everything else is.
    EXPECT_EQ(param<IntegerParam>(*target, kLive).getValue(), 0);
    param<IntegerParam>(*target, kLive) = 77;
    EXPECT_TRUE(*target == *source);
    EXPECT_EQ(param<ArrayParam>(*target, kChannels).getSize(), 2);
}

// Empty values (no time, no date, an empty address) are values too and read back.
TEST_F(ObjSerializerTest, DefaultObjectRoundTrip) {
    const auto source = makeObject();
    SendStream stream;
    ASSERT_TRUE(ObjSerializer().serialize(stream, *source));
    auto target = makeObject();
    param<IntegerParam>(*target, kCount) = 5;
    AssertionCapture reports;
    EXPECT_TRUE(read(bytesOf(stream), *target)) << ::testing::PrintToString(reports.reports());
    EXPECT_TRUE(*target == *source);
}

TEST_F(ObjSerializerTest, StatusIsSkippedUnlessPersistent) {
    auto object = makeObject();
    SendStream stream;
    ObjSerializer().serialize(stream, *object);
    const Bytes bytes = bytesOf(stream);
    RecvStream records{StreamBytes(bytes.begin(), bytes.end())};
    std::vector<std::uint16_t> ids;
    while (!records.isEmpty()) {
        VParamKey key;
        ObjSerializer().peekKey(records, key);
        ids.push_back(key.getTopLevelId());
        auto sink = makeObject();
        ObjSerializer().deserializeParameter(records, *sink);
    }
    EXPECT_EQ(ids.front(), kCapacity);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kLive), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kLastAlarm), 1);
}

TEST_F(ObjSerializerTest, EmptyStreamReadsAsSuccessAndChangesNothing) {
    auto object = makeObject();
    const auto before = object->cloneObj();
    EXPECT_TRUE(read(Bytes{}, *object));
    EXPECT_TRUE(*object == *before);
}

// An unknown record is skipped whole by its size, the next one is still read, and the
// whole read reports the failure; a parameter the class dropped is passed over silently.
TEST_F(ObjSerializerTest, UnknownAndDeprecatedKeys) {
    const Bytes unknownThenCount{1, 99, 0, 3, 0, 0xAA, 0xBB, 0xCC, 1, 7, 0, 4, 0, 5, 0, 0, 0};
    auto object = makeObject();
    AssertionCapture reports;
    EXPECT_FALSE(read(unknownThenCount, *object));
    EXPECT_EQ(param<IntegerParam>(*object, kCount).getValue(), 5);
    ASSERT_EQ(reports.count(), 1u);
    EXPECT_NE(reports.reports()[0].find("Param 99 not found when deserializing."), std::string::npos);

    const RecordTestClass dropped99({99});
    auto element = dropped99.createParamObject();
    reports.clear();
    EXPECT_TRUE(read(unknownThenCount, *element));
    EXPECT_EQ(param<IntegerParam>(*element, kCount).getValue(), 5);
    EXPECT_EQ(reports.count(), 0u);
    EXPECT_FALSE(info.isDeprecatedParam(VParamKey(99)));
}

TEST_F(ObjSerializerTest, KeyWithNoLevelsStillTakesOneId) {
    const Bytes bytes{0, 7, 0, 4, 0, 9, 0, 0, 0};
    RecvStream stream{StreamBytes(bytes.begin(), bytes.end())};
    VParamKey key;
    ObjSerializer().peekKey(stream, key);
    EXPECT_EQ(key.toString().toUtf8(), "7");
    EXPECT_EQ(stream.getSize(), static_cast<std::int32_t>(bytes.size()));  // peeking took nothing
    auto object = makeObject();
    EXPECT_TRUE(ObjSerializer().deserializeParameter(stream, *object));
    EXPECT_EQ(param<IntegerParam>(*object, kCount).getValue(), 9);
    EXPECT_TRUE(stream.isEmpty());
}

// A record cut short in its key, size or value raises and takes nothing of it; the
// records before it are kept. A value shorter than its kind fails that record only.
TEST_F(ObjSerializerTest, TruncatedRecords) {
    const Bytes count5{1, 7, 0, 4, 0, 5, 0, 0, 0};
    for (const Bytes& tail : {Bytes{1}, Bytes{2, 7, 0}, Bytes{1, 7, 0, 4}, Bytes{1, 7, 0, 4, 0, 1, 2}}) {
        Bytes bytes = count5;
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        RecvStream stream{StreamBytes(bytes.begin(), bytes.end())};
        auto object = makeObject();
        EXPECT_THROW(ObjSerializer().deserialize(stream, *object), RecvStreamException);
        EXPECT_EQ(param<IntegerParam>(*object, kCount).getValue(), 5);
        EXPECT_EQ(stream.getSize(), static_cast<std::int32_t>(tail.size()));
    }

    auto object = makeObject();
    param<IntegerParam>(*object, kCount) = 3;
    AssertionCapture reports;
    EXPECT_FALSE(read(Bytes{1, 7, 0, 2, 0, 9, 9, 1, 4, 0, 1, 0, 1}, *object));
    EXPECT_EQ(param<IntegerParam>(*object, kCount).getValue(), 3);
    EXPECT_TRUE(static_cast<bool>(param<BoolParam>(*object, kEnabled)));
}

// A nested object's record names its class: another class, or none, is reported and the
// record fails; the array record before it still sized the array.
TEST_F(ObjSerializerTest, NestedObjectOfAnotherClassIsReported) {
    const Bytes arrayOfOne{1, kChannels, 0, 2, 0, 1, 0};
    for (const auto& [typeId, report] : std::vector<std::pair<std::uint8_t, std::string>>{
             {0x63, "getTypeAndVersion() == idAndVer"}, {0, "idAndVer.getId() != 0"}}) {
        Bytes bytes = arrayOfOne;
        bytes.insert(bytes.end(), {2, kChannels, 0, 0, 0, 6, 0, typeId, 0, 0, 0, 0, 0});
        auto object = makeObject();
        AssertionCapture reports;
        EXPECT_FALSE(read(bytes, *object));
        EXPECT_EQ(param<ArrayParam>(*object, kChannels).getSize(), 1);
        ASSERT_GE(reports.count(), 1u);
        EXPECT_NE(reports.reports()[0].find(report), std::string::npos) << reports.reports()[0];
    }
}

TEST_F(ObjSerializerTest, RefusedValueLeavesParameterAndFails) {
    auto object = makeObject();
    param<IntegerParam>(*object, kCount) = 3;
    AssertionCapture reports;
    // 2,000,000 is beyond the parameter's range.
    EXPECT_FALSE(read(Bytes{1, 7, 0, 4, 0, 0x80, 0x84, 0x1E, 0x00}, *object));
    EXPECT_EQ(param<IntegerParam>(*object, kCount).getValue(), 3);
}

// A visitor that cannot write the value: no key may be left behind without its size
// and value, or every record after it would be misread.
class MuteIntegerVisitor : public SerializeVisitor {
public:
    using SerializeVisitor::SerializeVisitor;
    void visitIntegerParam(IntegerParam&) override {}
};

class MuteIntegerSerializer : public ObjSerializer {
public:
    std::unique_ptr<SerializeVisitor> createSerializeVisitor(SendStream& stream, const AbstractParam* mainParam,
                                                             const VParamKey& key) const override {
        return std::make_unique<MuteIntegerVisitor>(stream, mainParam, key);
    }
};

TEST_F(ObjSerializerTest, FailedValueLeavesNoPartialRecord) {
    auto object = makeObject();
    param<BoolParam>(*object, kEnabled) = true;
    SendStream stream;
    AssertionCapture reports;
    EXPECT_FALSE(MuteIntegerSerializer().serializeParameter(stream, param<IntegerParam>(*object, kCount), true));
    EXPECT_TRUE(stream.isEmpty());
    EXPECT_TRUE(MuteIntegerSerializer().serializeParameter(stream, param<BoolParam>(*object, kEnabled), true));
    EXPECT_EQ(bytesOf(stream), (Bytes{1, 4, 0, 1, 0, 1}));
}

TEST_F(ObjSerializerTest, ValueOverTheSizeFieldIsRefused) {
    auto object = makeObject();
    StringParam& notes = param<StringParam>(*object, kNotes);
    notes = InternationalString(32766, u'x');  // 2 + 2 * 32766 = 65534 bytes: fits
    SendStream stream;
    EXPECT_TRUE(ObjSerializer().serializeParameter(stream, notes, true));
    EXPECT_EQ(stream.getSize(), 3 + 2 + 65534);

    notes = InternationalString(32767, u'x');  // 65536 bytes: the size cannot say it
    SendStream refused;
    AssertionCapture reports;
    EXPECT_FALSE(ObjSerializer().serializeParameter(refused, notes, true));
    EXPECT_TRUE(refused.isEmpty());
}

// Time text does not depend on the locale that wrote it: it is written with "/" and ":",
// and read with those or with the locale's own separators.
TEST_F(ObjSerializerTest, TimeTextUsesFixedSeparators) {
    const auto previous = LocaleInfo::getLocaleSource();
    auto dotted = std::make_shared<FixedLocaleSource>();
    dotted->set(LocaleItem::DateSeparator, u".").set(LocaleItem::TimeSeparator, u".");
    LocaleInfo::setLocaleSource(dotted);
    const InternationalString text = RecordTimeText::write(TimeType(1797563436));
    LocaleInfo::setLocaleSource(previous);
    EXPECT_EQ(text.toUtf8(), "18/12/2026 03:10:36");

    const InternationalString& delimiters = TimeDateFormatter::getDelimiters();
    const char16_t date = delimiters[1];
    const char16_t time = delimiters.back();
    InternationalString localForm = u"18" + InternationalString(1, date) + u"12" + InternationalString(1, date) +
                                    u"2026 03" + InternationalString(1, time) + u"10" + InternationalString(1, time) +
                                    u"36";
    EXPECT_EQ(RecordTimeText::read(text).getSeconds(), 1797563436);
    EXPECT_EQ(RecordTimeText::read(localForm).getSeconds(), 1797563436);

    auto object = makeObject();
    SendStream stream;
    stream << std::uint8_t{1} << std::uint16_t{kStart} << static_cast<std::uint16_t>(2 + 2 * localForm.size());
    stream.writeWString(localForm);
    EXPECT_TRUE(read(bytesOf(stream), *object));
    EXPECT_EQ(param<TimeParam>(*object, kStart).getTime().getSeconds(), 1797563436);
}

}  // namespace
