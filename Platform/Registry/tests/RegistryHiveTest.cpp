#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

#include "Platform/Registry/HiveFormat.h"
#include "Platform/Registry/RegistryHive.h"
#include "testsupport/TempDir.h"

using namespace orv::registry;

namespace {

RegistryValue dword(std::uint32_t v) {
    return {REG_DWORD, {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                        static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)}};
}

class RegistryHiveTest : public ::testing::Test {
protected:
    orv::test::TempDir dir;
    std::filesystem::path file = dir / "sub/user.hive";
};

}  // namespace

TEST_F(RegistryHiveTest, KeysAndNamesCompareWithoutCaseAndKeepTheirCase) {
    RegistryHive hive(file, HiveAccess::OwnerOnly);
    ASSERT_TRUE(hive.writeValue(u"Software\\ORV\\Ünits", u"CurrentUnits", dword(2)));
    EXPECT_EQ(hive.readValue(u"SOFTWARE\\orv\\üNITS", u"currentunits"), dword(2));
    EXPECT_TRUE(hive.keyExists(u"software"));  // ancestors exist
    EXPECT_EQ(hive.subKeyNames(u"software\\orv"), std::vector<InternationalString>{u"Ünits"});
    ASSERT_EQ(hive.values(u"Software\\ORV\\Ünits").size(), 1u);
    EXPECT_EQ(hive.values(u"Software\\ORV\\Ünits")[0].name, u"CurrentUnits");
    // Writing under another case replaces the value.
    ASSERT_TRUE(hive.writeValue(u"software\\ORV\\ÜNITS", u"CURRENTUNITS", dword(3)));
    EXPECT_EQ(hive.values(u"Software\\ORV\\Ünits").size(), 1u);
    EXPECT_EQ(hive.readValue(u"Software\\ORV\\Ünits", u"CurrentUnits"), dword(3));
    EXPECT_EQ(hive.readValue(u"Software\\ORV\\Missing", u"CurrentUnits"), std::nullopt);
}

TEST_F(RegistryHiveTest, FileIsOwnerOnlyAndSharedBetweenInstances) {
    RegistryHive writer(file, HiveAccess::OwnerOnly);
    RegistryHive reader(file, HiveAccess::OwnerOnly);
    EXPECT_FALSE(reader.keyExists(u"A"));  // caches "no file"
    ASSERT_TRUE(writer.writeValue(u"A\\B", u"v", {REG_BINARY, {1, 2, 3}}));
    EXPECT_EQ(reader.readValue(u"a\\b", u"V"), (RegistryValue{REG_BINARY, {1, 2, 3}}));
    ASSERT_TRUE(writer.writeValue(u"A\\B", u"v", {REG_BINARY, {4, 5, 6}}));
    EXPECT_EQ(reader.readValue(u"a\\b", u"V"), (RegistryValue{REG_BINARY, {4, 5, 6}}));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(RegistryHiveTest, DeletesValuesAndWholeSubtrees) {
    RegistryHive hive(file, HiveAccess::OwnerOnly);
    ASSERT_TRUE(hive.writeValue(u"A\\B\\C", u"x", dword(1)));
    ASSERT_TRUE(hive.writeValue(u"A\\B!", u"y", dword(2)));  // sorts between A\B and its children
    ASSERT_TRUE(hive.writeValue(u"A", u"z", dword(3)));
    EXPECT_FALSE(hive.deleteValue(u"A", u"missing"));
    EXPECT_TRUE(hive.deleteValue(u"a", u"Z"));
    EXPECT_EQ(hive.readValue(u"A", u"z"), std::nullopt);
    EXPECT_EQ(hive.subKeyNames(u"A"), (std::vector<InternationalString>{u"B", u"B!"}));
    EXPECT_TRUE(hive.deleteKey(u"a\\b"));
    EXPECT_FALSE(hive.keyExists(u"A\\B\\C"));
    EXPECT_TRUE(hive.keyExists(u"A\\B!"));
    EXPECT_FALSE(hive.deleteKey(u""));
}

TEST_F(RegistryHiveTest, UnreadableFileReadsEmptyAndIsKeptAsideOnWrite) {
    std::filesystem::create_directories(file.parent_path());
    orv::test::writeFileBytes(file, "not a hive at all");
    RegistryHive hive(file, HiveAccess::OwnerOnly);
    EXPECT_FALSE(hive.keyExists(u"A"));
    ASSERT_TRUE(hive.writeValue(u"A", u"v", dword(7)));
    EXPECT_EQ(orv::test::readFileBytes(file.string() + ".unreadable"), "not a hive at all");
    EXPECT_EQ(hive.readValue(u"A", u"v"), dword(7));
}

TEST_F(RegistryHiveTest, ConcurrentWritersThroughSeparateInstancesLoseNothing) {
    constexpr int kThreads = 4;
    constexpr int kWrites = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            RegistryHive own(file, HiveAccess::OwnerOnly);  // like another process
            for (int i = 0; i < kWrites; ++i) {
                const std::u16string name = u"t" + InternationalString::fromAscii(std::to_string(t * 100 + i));
                EXPECT_TRUE(own.writeValue(u"Shared", name, dword(static_cast<std::uint32_t>(i))));
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    RegistryHive hive(file, HiveAccess::OwnerOnly);
    EXPECT_EQ(hive.values(u"Shared").size(), static_cast<std::size_t>(kThreads * kWrites));
}

TEST(HiveFormatTest, RoundTripsAndRefusesDamagedFiles) {
    HiveContents contents;
    contents.createKey(u"Software\\ORV").values[u"name"] = {u"Name", {REG_SZ, {'a', 0, 0, 0}}};
    const std::vector<std::uint8_t> bytes = encodeHive(contents);
    const auto decoded = decodeHive(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(encodeHive(*decoded), bytes);
    ASSERT_TRUE(decoded->keys.count(u"software"));  // ancestors are there

    // Every truncation and every single flipped byte is refused.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        EXPECT_FALSE(decodeHive(std::span(bytes).first(cut))) << "cut at " << cut;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::vector<std::uint8_t> damaged = bytes;
        damaged[i] ^= 0x40;
        EXPECT_FALSE(decodeHive(damaged)) << "byte " << i;
    }
}
