#include <gtest/gtest.h>

#include "Utils/Model/CoreUtils/System/AppVersion.h"
#include "Utils/Model/CoreUtils/System/WinOSVersion.h"

TEST(WinOSVersionTest, ModernFamilyWithAKeptDescription) {
    const WinOSVersion& version = WinOSVersion::getReference();
    EXPECT_TRUE(version.isAtLeastWindows2000());
    EXPECT_TRUE(version.isAtLeastWindowsXP());
    EXPECT_TRUE(version.isAtLeastWindowsVista());
    EXPECT_FALSE(version.isWindowsCE());
    EXPECT_EQ(version.is64BitWindows(), sizeof(void*) == 8);
    EXPECT_GT(version.getMajorVersion(), 0u);

    const InternationalString text = version.toString();
    EXPECT_NE(text.find(u"(kernel "), InternationalString::npos) << text;
    EXPECT_EQ(version.toString(), text);
}

TEST(AppVersionTest, CompiledInRecordOfTheProgramAndEmptyRecordsElsewhere) {
    const AppVersion program;
    EXPECT_EQ(program.getProductName(), u"ORV");
    char expected[32];
    std::snprintf(expected, sizeof expected, "%d.%02d.%02d", ORV_VERSION_MAJOR, ORV_VERSION_MINOR, ORV_VERSION_PATCH);
    EXPECT_EQ(program.getProductVersion(), InternationalString::fromAscii(expected));

    const AppVersion other(u"/usr/bin/true");
    EXPECT_EQ(other.getProductVersion(), u"");
    EXPECT_EQ(other.getCompanyName(), u"");

    std::array<InternationalString, AppVersion::kEntryCount> entries;
    entries[IAppVersion::CompanyName] = u"Maker";
    entries[IAppVersion::ProductName] = u"Product Name";
    const AppVersion given(entries);
    EXPECT_EQ(given.getCompanyName(), u"Maker");
    EXPECT_EQ(given.getProductName(), u"Product Name");
    EXPECT_EQ(AppVersion::getInternalAttributeNameString(12), nullptr);
    // The numbers callers name: each enumerator gives the entry of its own name.
    EXPECT_EQ(std::u16string(AppVersion::getInternalAttributeNameString(IAppVersion::Comments)), u"Comments");
    EXPECT_EQ(std::u16string(AppVersion::getInternalAttributeNameString(IAppVersion::CompanyName)), u"CompanyName");
    EXPECT_EQ(std::u16string(AppVersion::getInternalAttributeNameString(IAppVersion::ProductName)), u"ProductName");
    EXPECT_EQ(std::u16string(AppVersion::getInternalAttributeNameString(IAppVersion::ProductVersion)), u"ProductVersion");
    EXPECT_EQ(std::u16string(AppVersion::getInternalAttributeNameString(IAppVersion::SpecialBuild)), u"SpecialBuild");
}
