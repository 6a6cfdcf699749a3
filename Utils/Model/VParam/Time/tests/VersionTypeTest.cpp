#include <gtest/gtest.h>

#include "Utils/Model/VParam/Formatters/tests/FormatterExceptions.h"
#include "Utils/Model/Base/VersionType.h"
#include "Utils/Model/VParam/Time/VersionText.h"

namespace {

TEST(VersionTypeTest, PacksMajorMinorAndPatch) {
    const VersionType version(1, 2, 3);
    EXPECT_EQ(version.getRawValue(), 0x01020003u);
    EXPECT_EQ(stringFromVersionType(version), u"1.02.03");
    EXPECT_EQ(stringFromVersionType(VersionType(5, 12, 772)), u"5.12.772");
    EXPECT_EQ(stringFromVersionType(VersionType(255, 255, 65535)), u"255.255.65535");
    EXPECT_EQ(stringFromVersionType(VersionType()), u"");
    EXPECT_EQ(VersionType(1, 300, 2).getMinorVersion(), 44u);
    EXPECT_LT(VersionType(1, 255, 0), VersionType(2, 0, 0));
}

TEST(VersionTypeTest, ElementRanges) {
    EXPECT_TRUE(VersionType::isValidVersionElement(65535, VersionType::Patch));
    EXPECT_FALSE(VersionType::isValidVersionElement(65536, VersionType::Patch));
    EXPECT_TRUE(VersionType::isValidVersionElement(255, VersionType::Major));
    EXPECT_FALSE(VersionType::isValidVersionElement(256, VersionType::Minor));
    VersionType version(1, 0, 0);
    EXPECT_TRUE(version.clear());
    EXPECT_FALSE(version.clear());
}

TEST(VersionTypeTest, ReadsTextsLikeTheFormatScanner) {
    const struct {
        const char16_t* text;
        VersionType expected;
    } cases[] = {
        {u"", VersionType()},          {u"   ", VersionType()},        {u"7", VersionType(7, 0, 0)},
        {u"1.2", VersionType(1, 2, 0)}, {u"1.300.2", VersionType(1, 44, 2)}, {u" 3. 4.5x", VersionType(3, 4, 5)},
        {u"1 .2", VersionType(1, 0, 0)}, {u"1.2.3.4", VersionType(1, 2, 3)}, {u"99999999999999999999.1", VersionType(255, 1, 0)},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(versionTypeFromString(testCase.text), testCase.expected) << InternationalString(testCase.text);
    }
    EXPECT_EQ(versionTypeFromString(nullptr), VersionType());
    for (const char16_t* bad : {u"abc", u"-", u" .1", u"v1.2"}) {
        EXPECT_THROW(versionTypeFromString(bad), ExpectedFormatException) << InternationalString(bad);
    }
    const VersionType roundTrip(9, 8, 1234);
    EXPECT_EQ(versionTypeFromString(stringFromVersionType(roundTrip).c_str()), roundTrip);
}

TEST(TypeVerTest, OrdersByIdThenVersion) {
    EXPECT_LT(TypeVer(1, VersionType(9, 0, 0)), TypeVer(2, VersionType(1, 0, 0)));
    EXPECT_LT(TypeVer(1, VersionType(1, 255, 0)), TypeVer(1, VersionType(2, 0, 0)));
    EXPECT_TRUE(TypeVer(3, VersionType(1, 0, 0)) >= TypeVer(3, VersionType(1, 0, 0)));
    EXPECT_FALSE(TypeVer(3, VersionType(1, 0, 0)) > TypeVer(3, VersionType(1, 0, 0)));
    EXPECT_EQ(TypeVer(70000, VersionType()).getId(), 70000 - 65536);
    EXPECT_EQ(TypeVer(12, VersionType(1, 2, 3)).getString(), u"12\t1.02.03");
    EXPECT_EQ(TypeVer().getNameAndVersion(u"Detector"), u"Detector\t");
}

}  // namespace
