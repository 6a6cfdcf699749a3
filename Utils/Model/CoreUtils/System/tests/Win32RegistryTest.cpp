#include <gtest/gtest.h>

#include "Platform/Registry/RegistryHive.h"
#include "Platform/Registry/RegistryRoots.h"
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/System/Win32Registry.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "testsupport/TempDir.h"

namespace {

class Win32RegistryTest : public ::testing::Test {
protected:
    Win32RegistryTest() {
        orv::registry::setHiveFile(HKEY_CURRENT_USER, dir / "user.hive");
        orv::registry::setHiveFile(HKEY_LOCAL_MACHINE, dir / "machine.hive");
    }
    std::optional<RegistryValue> stored(std::u16string_view key, std::u16string_view name) {
        return orv::registry::hiveFor(HKEY_CURRENT_USER)->readValue(key, name);
    }
    void store(std::u16string_view key, std::u16string_view name, RegistryValue value) {
        ASSERT_TRUE(orv::registry::hiveFor(HKEY_CURRENT_USER)->writeValue(key, name, value));
    }

    orv::test::TempDir dir;
    Win32Registry reg{HKEY_CURRENT_USER, u"Software\\ORV\\Test"};
};

std::vector<std::uint8_t> units(std::u16string_view text) {
    std::vector<std::uint8_t> bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return bytes;
}

}  // namespace

TEST_F(Win32RegistryTest, FreshKeyGivesDefaultsAndFirstWriteCreatesThePath) {
    EXPECT_EQ(reg.readLong(u"n", -5), -5);
    EXPECT_TRUE(reg.readBool(u"b", true));
    EXPECT_EQ(reg.readDouble(u"d", 2.5), 2.5);
    InternationalString text;
    reg.readString(u"s", text, u"dflt");
    EXPECT_EQ(text, u"dflt");
    EXPECT_TRUE(reg.readMultiString(u"m").empty());
    EXPECT_TRUE(reg.readBinary(u"x").empty());
    EXPECT_FALSE(orv::registry::hiveFor(HKEY_CURRENT_USER)->keyExists(u"Software"));

    ASSERT_TRUE(reg.writeLong(u"n", -2));
    EXPECT_TRUE(orv::registry::hiveFor(HKEY_CURRENT_USER)->keyExists(u"Software\\ORV\\Test"));
    EXPECT_EQ(reg.readLong(u"n", 0), -2);
    EXPECT_EQ(stored(u"Software\\ORV\\Test", u"n"), (RegistryValue{REG_DWORD, {0xFE, 0xFF, 0xFF, 0xFF}}));
}

TEST_F(Win32RegistryTest, StoredFormsOfNumbersFlagsAndDoubles) {
    ASSERT_TRUE(reg.writeBool(u"flag", true));
    EXPECT_EQ(stored(u"Software\\ORV\\Test", u"flag"), (RegistryValue{REG_DWORD, {1, 0, 0, 0}}));
    EXPECT_TRUE(reg.readBool(u"flag", false));
    ASSERT_TRUE(reg.writeDouble(u"d", 1.5));
    EXPECT_EQ(stored(u"Software\\ORV\\Test", u"d"),
              (RegistryValue{REG_BINARY, {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}}));
    EXPECT_EQ(reg.readDouble(u"d", 0), 1.5);

    // A shorter stored value fills the first bytes; a longer one gives the default.
    store(u"Software\\ORV\\Test", u"short", {REG_BINARY, {0x34, 0x12}});
    EXPECT_EQ(reg.readLong(u"short", 9), 0x1234);
    EXPECT_EQ(reg.readLong(u"d", 9), 9);
    EXPECT_FALSE(reg.readBool(u"missing", false));
}

TEST_F(Win32RegistryTest, StringsUpTo511UnitsAreStoredWithTheirTerminator) {
    const InternationalString longest(511, u'x');
    EXPECT_TRUE(reg.writeString(u"s", longest));
    InternationalString back;
    reg.readString(u"s", back, u"");
    EXPECT_EQ(back, longest);
    EXPECT_FALSE(reg.writeString(u"s2", InternationalString(512, u'x')));
    EXPECT_EQ(stored(u"Software\\ORV\\Test", u"s2"), std::nullopt);

    ASSERT_TRUE(reg.writeString(u"t", u"ab"));
    EXPECT_EQ(stored(u"Software\\ORV\\Test", u"t"), (RegistryValue{REG_SZ, units(std::u16string_view(u"ab", 3))}));
}

TEST_F(Win32RegistryTest, BackslashInNameReadsBelowASubKeyButWritesTheWholeName) {
    ASSERT_TRUE(reg.writeString(u"Sub\\Value", u"whole name"));
    EXPECT_TRUE(stored(u"Software\\ORV\\Test", u"Sub\\Value").has_value());
    store(u"Software\\ORV\\Test\\Sub", u"Value", {REG_SZ, units(std::u16string_view(u"below", 6))});
    InternationalString text;
    reg.readString(u"Sub\\Value", text, u"");
    EXPECT_EQ(text, u"below");
    // A\B\C reads the value "B\C" of the sub-key A.
    store(u"Software\\ORV\\Test\\A", u"B\\C", {REG_DWORD, {7, 0, 0, 0}});
    EXPECT_EQ(reg.readLong(u"A\\B\\C", 0), 7);
    // Byte blocks are read under the whole name.
    ASSERT_TRUE(reg.writeBinary(u"Bin\\Name", {1, 2}));
    EXPECT_EQ(reg.readBinary(u"Bin\\Name"), (std::vector<std::uint8_t>{1, 2}));
}

TEST_F(Win32RegistryTest, ReadIntoBufferIsBoundedAndAlwaysTerminated) {
    ASSERT_TRUE(reg.writeString(u"s", u"abcd"));  // 5 units with the terminator
    char16_t buffer[8];

    std::fill(std::begin(buffer), std::end(buffer), u'#');
    reg.readString(u"s", buffer, u"d", 5);
    EXPECT_EQ(std::u16string(buffer), u"abcd");

    std::fill(std::begin(buffer), std::end(buffer), u'#');
    {
        ScopedLogCapture asserts(getAssertionLogger());
        reg.readString(u"s", buffer, u"no", 4);  // too small: reported, then the default
        ASSERT_EQ(asserts.getLines().size(), 1u);
        EXPECT_EQ(asserts.getLines()[0].function, u"Win32Registry::readString");
        EXPECT_EQ(asserts.getMessages()[0], u"Assertion Failed [false]");
        reg.readString(u"missing", buffer, u"no", 4);  // a missing value is not reported
        EXPECT_EQ(asserts.getLines().size(), 1u);
    }
    EXPECT_EQ(std::u16string(buffer), u"no");
    EXPECT_EQ(buffer[3], u'#');

    // A default longer than the buffer is cut and terminated, never overrunning.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    reg.readString(u"missing", buffer, u"far too long", 4);
    EXPECT_EQ(std::u16string(buffer), u"far");
    EXPECT_EQ(buffer[4], u'#');

    // A stored text without a terminator that exactly fills the buffer would end unended.
    store(u"Software\\ORV\\Test", u"raw", {REG_SZ, units(u"wxyz")});
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    reg.readString(u"raw", buffer, u"d", 4);
    EXPECT_EQ(std::u16string(buffer), u"d");
    reg.readString(u"raw", buffer, u"d", 5);
    EXPECT_EQ(std::u16string(buffer), u"wxyz");

    // A buffer size that is not positive writes nothing.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    reg.readString(u"s", buffer, u"d", 0);
    EXPECT_EQ(buffer[0], u'#');
}

TEST_F(Win32RegistryTest, MultiStrings) {
    ASSERT_TRUE(reg.writeMultiString(u"empty", {}));
    EXPECT_EQ(stored(u"Software\\ORV\\Test", u"empty"), (RegistryValue{REG_MULTI_SZ, {0, 0, 0, 0}}));
    EXPECT_TRUE(reg.readMultiString(u"empty").empty());

    ASSERT_TRUE(reg.writeMultiString(u"list", {u"one", u"two"}));
    EXPECT_EQ(reg.readMultiString(u"list"), (std::list<InternationalString>{u"one", u"two"}));
    ASSERT_TRUE(reg.writeMultiString(u"gap", {u"a", u"", u"b"}));
    EXPECT_EQ(reg.readMultiString(u"gap"), (std::list<InternationalString>{u"a"}));

    // Stored without its final null units, and with an odd byte count.
    std::vector<std::uint8_t> bytes = units(std::u16string_view(u"x\0yz", 4));
    bytes.push_back(0x41);
    store(u"Software\\ORV\\Test", u"open", {REG_MULTI_SZ, bytes});
    EXPECT_EQ(reg.readMultiString(u"open"), (std::list<InternationalString>{u"x", u"yzA"}));
}

TEST_F(Win32RegistryTest, CopiesShareTheKeyAndRootsAreSeparate) {
    Win32Registry copy = reg;
    ASSERT_TRUE(copy.writeLong(u"n", 3));
    EXPECT_EQ(reg.readLong(u"n", 0), 3);
    EXPECT_EQ(copy.getRootSubKey(), u"Software\\ORV\\Test");
    Win32Registry machine(HKEY_LOCAL_MACHINE, u"Software\\ORV\\Test");
    EXPECT_EQ(machine.readLong(u"n", 0), 0);
}
