#include "Core/Model/Comms/BACnet/BacnetExceptions.h"
#include "Core/Model/Comms/BACnet/BacnetObjectId.h"
#include "Core/Model/Comms/BACnet/BacnetParamAttributes.h"
#include "Core/Model/Comms/BACnet/BacnetParamSerializer.h"
#include "Core/Model/Comms/BACnet/tests/BacnetTestBytes.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/BoolParamInfo.h"
#include "Utils/Model/VParam/Kinds/ArrayParam.h"
#include "Utils/Model/VParam/Kinds/ArrayParamInfo.h"
#include "Utils/Model/VParam/Kinds/IPAddressParam.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/Kinds/UnsignedIntegerParam.h"
#include "Utils/Model/VParam/Kinds/VersionAndBuildParam.h"
#include "Utils/Model/VParam/Time/DateOnlyParam.h"
#include "Utils/Model/VParam/Time/DateOnlyParamInfo.h"
#include "Utils/Model/VParam/Time/TimeOfDayParam.h"
#include "Utils/Model/VParam/Time/TimeOfDayParamInfo.h"
#include "Utils/Model/VParam/Time/VersionParam.h"
#include "Utils/Model/VParam/Time/VersionParamInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using BacnetParamSerializer::deserializeParam;
using BacnetTestBytes::Bytes;
using ::testing::ElementsAre;

constexpr std::uint16_t kArrayId = 800;
constexpr std::uint8_t kClosingTag = 3;

class BacnetPropertyDeserialization : public ::testing::Test {
protected:
    static void countReport(const char16_t*, std::int32_t, const char*, const char16_t*) { ++reports; }
    void SetUp() override {
        reports = 0;
        m_previous = installAssertionHandler(countReport);
    }
    void TearDown() override { installAssertionHandler(m_previous); }

    // Reads the octets into the parameter, application tagged, with no caller key.
    bool read(const Bytes& octets, AbstractParam& param, bool apply = true) {
        RecvStream in(octets);
        const bool changed = deserializeParam(in, param, kClosingTag, m_rangeErrors, m_changed, apply, -1, nullptr);
        m_left = in.getSize();
        return changed;
    }

    static inline int reports = 0;
    AssertionHandler m_previous = nullptr;
    ScopedStringTable m_texts{makeEnglishCoreStringTable()};
    std::vector<VParamKey> m_rangeErrors;
    std::vector<VParamKey> m_changed;
    std::int32_t m_left = 0;
    UnsignedIntegerParamInfo m_unsignedInfo{kArrayId, 0, 0, 0, u"Count", 0U, 0, 100};
};

TEST_F(BacnetPropertyDeserialization, AnEqualValueChangesNothingADifferentOneIsReported) {
    const BoolParamInfo info(701, false, 0, 0, u"Flag", false, false);
    BoolParam flag(info, true);
    EXPECT_FALSE(read({0x11}, flag));
    EXPECT_TRUE(m_changed.empty());

    EXPECT_TRUE(read({0x10}, flag));
    EXPECT_FALSE(flag.getValue());
    EXPECT_THAT(m_changed, ElementsAre(VParamKey(701)));
}

TEST_F(BacnetPropertyDeserialization, WithoutApplyTheValueIsOnlyReadPast) {
    UnsignedIntegerParam count(m_unsignedInfo, 5);
    EXPECT_FALSE(read({0x21, 0x07, 0x3F}, count, false));
    EXPECT_EQ(count.getValue(), 5U);
    EXPECT_EQ(m_left, 1);
    EXPECT_TRUE(m_changed.empty());
}

TEST_F(BacnetPropertyDeserialization, UnsignedKindsByAttributeAndTheWrongTagRefused) {
    const UnsignedIntegerParamInfo objectIdInfo(
        702, 0, 0, 0, u"Object", VParamInfo::attributeMask(BacnetParamAttributes::BacnetObjectIdType), 0, 0xFFFFFFFF);
    UnsignedIntegerParam object(objectIdInfo, 0);
    EXPECT_TRUE(read({0xC4, 0x02, 0x00, 0x04, 0xD2}, object));
    EXPECT_EQ(object.getValue(), BacnetObjectId::createObjectId(8, 1234));

    UnsignedIntegerParam count(m_unsignedInfo, 5);
    EXPECT_THROW(read({0x91, 0x07}, count), BacnetEncodingException);
    EXPECT_EQ(count.getValue(), 5U);
    EXPECT_EQ(reports, 1);
}

TEST_F(BacnetPropertyDeserialization, AValueOutOfRangeIsRecordedNotThrown) {
    UnsignedIntegerParam count(m_unsignedInfo, 5);
    EXPECT_FALSE(read({0x21, 200}, count));
    EXPECT_EQ(count.getValue(), 5U);
    EXPECT_THAT(m_rangeErrors, ElementsAre(VParamKey(kArrayId)));
    EXPECT_EQ(m_left, 0);
}

TEST_F(BacnetPropertyDeserialization, AnOctetStringReadsAsHexadecimalText) {
    const StringParamInfo info(703, 0, 0, u"Label", false, false, 0, 40, nullptr);
    const std::unique_ptr<AbstractParam> label = info.createAbsParam();
    EXPECT_TRUE(read({0x63, 0x00, 0x1A, 0xFF}, *label));
    EXPECT_EQ(dynamic_cast<StringParam&>(*label).getValue(), u"00-1a-ff");
    EXPECT_TRUE(read({0x73, 0x00, 'A', 'B'}, *label));
    EXPECT_EQ(dynamic_cast<StringParam&>(*label).getValue(), u"AB");
}

TEST_F(BacnetPropertyDeserialization, AnUnknownVersionClearsTheParameter) {
    const VersionParamInfo info(704, 0, 0, u"Version", false, false);
    VersionParam version(info, VersionType(1, 2, 3));
    EXPECT_TRUE(read({0x75, 0x09, 0x00, '?', '?', '.', '?', '?', '.', '?', '?'}, version));
    EXPECT_TRUE(version.isEmpty());
    // A text that is no version is refused like a wrong tag; the parameter keeps its value.
    VersionParam known(info, VersionType(1, 2, 3));
    EXPECT_THROW(read({0x75, 0x04, 0x00, 'x', '.', 'y'}, known), BacnetEncodingException);
    EXPECT_EQ(known.getValue(), VersionType(1, 2, 3));
}

TEST_F(BacnetPropertyDeserialization, AnAddressTextThatIsNoAddressIsRefused) {
    const IPAddressParamInfo info(705, "0.0.0.0", 0, 0, u"Address", false, false);
    const std::unique_ptr<AbstractParam> address = info.createAbsParam();
    EXPECT_TRUE(read({0x75, 0x0D, 0x00, '1', '9', '2', '.', '1', '6', '8', '.', '1', '.', '2', '0'}, *address));
    EXPECT_EQ(address->toString(), u"192.168.1.20");
    EXPECT_THROW(read({0x75, 0x0D, 0x00, '1', '9', '2', '.', '1', '6', '8', '.', '1', '.', '2', 0xA5}, *address),
                 BacnetEncodingException);
    EXPECT_EQ(address->toString(), u"192.168.1.20");
}

TEST_F(BacnetPropertyDeserialization, DatesTimesOfDayAndBuildNumbers) {
    const DateOnlyParamInfo dateInfo(706, 0, 0, u"Serviced", false, false, true, false);
    DateOnlyParam serviced(dateInfo);
    EXPECT_TRUE(read({0xA4, 126, 12, 24, 0xFF}, serviced));
    EXPECT_EQ(serviced.getValue(), DateOnlyType(24, 12, 2026));
    // The 31st of February is out of the date's range: recorded, the date kept.
    EXPECT_FALSE(read({0xA4, 126, 2, 31, 0xFF}, serviced));
    EXPECT_THAT(m_rangeErrors, ElementsAre(VParamKey(706)));
    EXPECT_EQ(serviced.getValue(), DateOnlyType(24, 12, 2026));

    const TimeOfDayParamInfo timeInfo(707, 0, 0, 0, u"Start", 0U, 0U, 1, 0, 86399);
    TimeOfDayParam start(timeInfo, 0);
    EXPECT_TRUE(read({0xB4, 6, 30, 15, 0}, start));
    EXPECT_EQ(start.getValue(), 6 * 3600 + 30 * 60 + 15);
    EXPECT_FALSE(read({0xB4, 6, 30, 15, 99}, start));

    const VersionAndBuildParamInfo buildInfo(708, 0, 0, u"Firmware", false, false);
    VersionAndBuildParam firmware(buildInfo);
    EXPECT_TRUE(read({0x75, 0x09, 0x00, '0', '1', '.', '0', '2', '.', '0', '3', 0x73, 0x00, '4', '2', 0x3F}, firmware));
    EXPECT_EQ(firmware.getValue(), VersionType(1, 2, 3));
    EXPECT_EQ(firmware.getBuild(), 42U);
    EXPECT_EQ(m_left, 1);
    // Without a build number the closing tag ends the value.
    EXPECT_FALSE(read({0x75, 0x09, 0x00, '0', '1', '.', '0', '2', '.', '0', '3', 0x3F}, firmware));
    EXPECT_EQ(m_left, 1);
}

class BacnetArrayDeserialization : public BacnetPropertyDeserialization {
protected:
    std::unique_ptr<ArrayParam> arrayOf(const std::vector<std::uint32_t>& values) {
        auto array = std::make_unique<ArrayParam>(m_info, static_cast<std::int32_t>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i) {
            dynamic_cast<UnsignedIntegerParam&>(array->at(static_cast<std::int32_t>(i))).setValue(values[i], false);
        }
        return array;
    }
    static std::uint32_t valueAt(ArrayParam& array, std::int32_t index) {
        return dynamic_cast<UnsignedIntegerParam&>(array.at(index)).getValue();
    }

    ArrayParamInfo m_info{m_unsignedInfo, 0, 0, 10};
};

TEST_F(BacnetArrayDeserialization, EnclosedElementsRebuildTheArrayWithTheirKeys) {
    const std::unique_ptr<ArrayParam> array = arrayOf({9});
    // Element 0 in opening/closing tag 0, element 1 in tag 1, each value context tag 0,
    // then the visitor's closing tag.
    EXPECT_TRUE(read({0x0E, 0x09, 0x05, 0x0F, 0x1E, 0x09, 0x07, 0x1F, 0x3F}, *array));
    ASSERT_EQ(array->getSize(), 2);
    EXPECT_EQ(valueAt(*array, 0), 5U);
    EXPECT_EQ(valueAt(*array, 1), 7U);
    EXPECT_THAT(m_changed, ElementsAre(VParamKey(kArrayId), VParamKey(kArrayId, 0), VParamKey(kArrayId, 1)));
    EXPECT_EQ(m_left, 1);
    EXPECT_EQ(reports, 0);
}

TEST_F(BacnetArrayDeserialization, ApplicationTaggedElementsAndRangeErrorsElementByElement) {
    const std::unique_ptr<ArrayParam> array = arrayOf({});
    EXPECT_TRUE(read({0x21, 0x01, 0x21, 200, 0x21, 0x03}, *array));
    ASSERT_EQ(array->getSize(), 3);
    EXPECT_EQ(valueAt(*array, 0), 1U);
    EXPECT_EQ(valueAt(*array, 2), 3U);
    EXPECT_THAT(m_rangeErrors, ElementsAre(VParamKey(kArrayId, 1)));
    EXPECT_THAT(m_changed, ElementsAre(VParamKey(kArrayId, 0), VParamKey(kArrayId, 2)));
}

TEST_F(BacnetArrayDeserialization, WithoutApplyTheArrayIsStillRebuiltWithDefaultElements) {
    const std::unique_ptr<ArrayParam> array = arrayOf({4, 4, 4});
    EXPECT_TRUE(read({0x21, 0x01, 0x21, 0x02, 0x3F}, *array, false));
    ASSERT_EQ(array->getSize(), 2);
    EXPECT_EQ(valueAt(*array, 0), 0U);
    EXPECT_THAT(m_changed, ElementsAre(VParamKey(kArrayId)));
}

}  // namespace
