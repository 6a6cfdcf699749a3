#include "Core/Model/Comms/BACnet/BacnetExceptions.h"
#include "Core/Model/Comms/BACnet/BacnetObjectId.h"
#include "Core/Model/Comms/BACnet/BacnetParamAttributes.h"
#include "Core/Model/Comms/BACnet/BacnetParamSerializer.h"
#include "Core/Model/Comms/BACnet/tests/BacnetTestBytes.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/BoolParamInfo.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/ArrayParam.h"
#include "Utils/Model/VParam/Kinds/ArrayParamInfo.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParamInfo.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/Kinds/UnsignedIntegerParam.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using BacnetParamSerializer::serializeParam;
using BacnetTestBytes::Bytes;
using BacnetTestBytes::written;
using ::testing::ElementsAre;

constexpr std::uint32_t mask(VParamInfo::ParamAttribute attribute) {
    return VParamInfo::attributeMask(attribute);
}

class BacnetPropertySerialization : public ::testing::Test {
protected:
    static void countReport(const char16_t*, std::int32_t, const char*, const char16_t*) { ++reports; }
    void SetUp() override {
        reports = 0;
        m_previous = installAssertionHandler(countReport);
    }
    void TearDown() override { installAssertionHandler(m_previous); }

    static UnsignedIntegerParamInfo unsignedInfo(std::uint32_t attributes) {
        return UnsignedIntegerParamInfo(700, 0, 0, 0, u"Unsigned", attributes, 0, 0xFFFFFFFF);
    }
    static Bytes writtenParam(const AbstractParam& param, std::int32_t arrayIndex) {
        return written([&](SendStream& s) { serializeParam(s, param, arrayIndex); });
    }

    static inline int reports = 0;
    AssertionHandler m_previous = nullptr;
    ScopedStringTable m_texts{makeEnglishCoreStringTable()};
};

TEST_F(BacnetPropertySerialization, AnUnsignedGoesAsObjectIdEnumeratedOrUnsignedByItsAttributes) {
    const UnsignedIntegerParamInfo objectIdInfo = unsignedInfo(mask(BacnetParamAttributes::BacnetObjectIdType));
    EXPECT_THAT(writtenParam(UnsignedIntegerParam(objectIdInfo, BacnetObjectId::createObjectId(8, 1234)), -1),
                ElementsAre(0xC4, 0x02, 0x00, 0x04, 0xD2));
    const UnsignedIntegerParamInfo enumeratedInfo = unsignedInfo(mask(BacnetParamAttributes::BacnetEnumeratedType));
    EXPECT_THAT(writtenParam(UnsignedIntegerParam(enumeratedInfo, 3), -1), ElementsAre(0x91, 0x03));
    const UnsignedIntegerParamInfo plainInfo = unsignedInfo(0);
    EXPECT_THAT(writtenParam(UnsignedIntegerParam(plainInfo, 3), -1), ElementsAre(0x21, 0x03));
    EXPECT_EQ(reports, 0);
}

TEST_F(BacnetPropertySerialization, ValuesOfTheOtherWrittenKinds) {
    const BoolParamInfo boolInfo(701, false, 0, 0, u"Flag", false, false);
    EXPECT_THAT(writtenParam(BoolParam(boolInfo, true), -1), ElementsAre(0x11));
    const DoubleParamInfo doubleInfo(702, 0.0, 0, 0, u"Level", false, false, -100.0, 100.0);
    const std::unique_ptr<AbstractParam> level = doubleInfo.createAbsParam();
    dynamic_cast<DoubleParam&>(*level).setValue(1.0, false);
    EXPECT_THAT(writtenParam(*level, -1), ElementsAre(0x44, 0x3F, 0x80, 0x00, 0x00));
    const StringParamInfo textInfo(703, 0, 0, u"Label", false, false, 0, 40, nullptr);
    const std::unique_ptr<AbstractParam> label = textInfo.createAbsParam();
    dynamic_cast<StringParam&>(*label).setValue(InternationalString(u"AB"), false);
    EXPECT_THAT(writtenParam(*label, -1), ElementsAre(0x73, 0x00, 'A', 'B'));
    // A text that is not all ASCII goes in UCS-2.
    dynamic_cast<StringParam&>(*label).setValue(InternationalString(u"\u00e9"), false);
    EXPECT_THAT(writtenParam(*label, -1), ElementsAre(0x73, 0x04, 0x00, 0xE9));
    EXPECT_EQ(reports, 0);
}

TEST_F(BacnetPropertySerialization, AKindWithoutBacnetFormWritesNothingAndIsReported) {
    const IntegerParamInfo integerInfo(704, 0, 0, 0, u"Integer", false, false, -10, 10);
    const std::unique_ptr<AbstractParam> integer = integerInfo.createAbsParam();
    EXPECT_TRUE(writtenParam(*integer, -1).empty());
    EXPECT_EQ(reports, 1);
}

TEST_F(BacnetPropertySerialization, ASingleValueAskedForByIndexIsNoArray) {
    const UnsignedIntegerParamInfo plainInfo = unsignedInfo(0);
    SendStream out;
    try {
        serializeParam(out, UnsignedIntegerParam(plainInfo, 3), 1);
        FAIL() << "no error";
    } catch (const BacnetSerializationException& error) {
        EXPECT_EQ(error.m_errorClass, ERROR_CLASS_PROPERTY);
        EXPECT_EQ(error.m_errorCode, ERROR_CODE_PROPERTY_IS_NOT_AN_ARRAY);
    }
    EXPECT_EQ(out.getSize(), 0);
}

class BacnetArraySerialization : public BacnetPropertySerialization {
protected:
    std::unique_ptr<ArrayParam> arrayOf(const ArrayParamInfo& info, const std::vector<std::uint32_t>& values) {
        auto array = std::make_unique<ArrayParam>(info, static_cast<std::int32_t>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i) {
            dynamic_cast<UnsignedIntegerParam&>(array->at(static_cast<std::int32_t>(i))).setValue(values[i], false);
        }
        return array;
    }

    UnsignedIntegerParamInfo m_element = unsignedInfo(0);
    ArrayParamInfo m_info{m_element, 0, 0, 10};
    UnsignedIntegerParamInfo m_wholeElement = unsignedInfo(mask(BacnetParamAttributes::BacnetWholeArrayType));
    ArrayParamInfo m_wholeInfo{m_wholeElement, 0, 0, 10};
};

TEST_F(BacnetArraySerialization, WholeBySizeOrByElementFromOne) {
    const std::unique_ptr<ArrayParam> array = arrayOf(m_info, {10, 20, 300});
    EXPECT_THAT(writtenParam(*array, -1), ElementsAre(0x21, 10, 0x21, 20, 0x22, 0x01, 0x2C));
    EXPECT_THAT(writtenParam(*array, 0), ElementsAre(0x21, 0x03));
    EXPECT_THAT(writtenParam(*array, 2), ElementsAre(0x21, 20));
    EXPECT_THAT(writtenParam(*array, 3), ElementsAre(0x22, 0x01, 0x2C));

    const std::unique_ptr<ArrayParam> whole = arrayOf(m_wholeInfo, {1, 2});
    EXPECT_THAT(writtenParam(*whole, 1), ElementsAre(0x21, 1, 0x21, 2));
}

TEST_F(BacnetArraySerialization, AnIndexPastTheEndIsAnInvalidArrayIndex) {
    const std::unique_ptr<ArrayParam> array = arrayOf(m_info, {10, 20, 300});
    for (const std::int32_t index : {4, -2}) {
        SendStream out;
        try {
            serializeParam(out, *array, index);
            FAIL() << "no error for index " << index;
        } catch (const BacnetSerializationException& error) {
            EXPECT_EQ(error.m_errorClass, ERROR_CLASS_PROPERTY);
            EXPECT_EQ(error.m_errorCode, ERROR_CODE_INVALID_ARRAY_INDEX);
        }
        EXPECT_EQ(out.getSize(), 0);
    }
}

}  // namespace
