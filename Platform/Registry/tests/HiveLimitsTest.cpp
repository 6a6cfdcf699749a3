#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "Platform/Registry/HiveFormat.h"

using namespace orv::registry;

namespace {

// A hive file holding keys without values, in the order given, with a valid checksum:
// what a hostile or broken writer could put on disk.
std::vector<std::uint8_t> craftHive(const std::vector<std::u16string>& keyPaths) {
    std::vector<std::uint8_t> bytes = {'O', 'R', 'V', 'H', 'I', 'V', 'E', 0};
    const auto u32 = [&bytes](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    };
    u32(kHiveFormatVersion);
    u32(static_cast<std::uint32_t>(keyPaths.size()));
    for (const std::u16string& path : keyPaths) {
        u32(static_cast<std::uint32_t>(path.size()));
        for (char16_t unit : path) {
            bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
        }
        u32(0);  // no values
    }
    u32(static_cast<std::uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size()))));
    return bytes;
}

// A path of that many levels, each named "k".
std::u16string deepPath(std::size_t levels) {
    std::u16string path(u"k");
    for (std::size_t i = 1; i < levels; ++i) {
        path += u"\\k";
    }
    return path;
}

TEST(HiveLimits, KeysWithinTheRegistryLimitsReadAndKeysBeyondThemMakeTheHiveDamaged) {
    struct Case {
        const char* name;
        std::u16string path;
        bool readable;
    };
    const std::vector<Case> cases = {
        {"512 levels", deepPath(kMaxKeyDepth), true},
        {"513 levels", deepPath(kMaxKeyDepth + 1), false},
        {"a name of 255 units", u"Software\\" + std::u16string(kMaxKeyNameUnits, u'n'), true},
        {"a name of 256 units", u"Software\\" + std::u16string(kMaxKeyNameUnits + 1, u'n'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isStorableKeyPath(c.path), c.readable);
        // Written by our own writer, every ancestor included and parents first.
        HiveContents contents;
        contents.createKey(c.path).values[u"v"] = {u"V", {REG_DWORD, {1, 0, 0, 0}}};
        const std::vector<std::uint8_t> bytes = encodeHive(contents);
        const auto decoded = decodeHive(bytes);
        ASSERT_EQ(decoded.has_value(), c.readable);
        if (c.readable) {
            EXPECT_EQ(encodeHive(*decoded), bytes);
        }
    }
}

TEST(HiveLimits, OnePathThousandsOfLevelsDeepIsRefusedWithoutBuildingItsAncestors) {
    // 64 KiB holding one path of 16,384 levels: building every ancestor from it took
    // gigabytes.
    const std::vector<std::uint8_t> bytes = craftHive({u"", deepPath(16384)});
    EXPECT_GT(bytes.size(), 64000U);
    EXPECT_FALSE(decodeHive(bytes));
}

TEST(HiveLimits, EveryKeyComesAfterItsParent) {
    EXPECT_TRUE(decodeHive(craftHive({u"", u"A", u"a\\B", u"A\\b\\C"})));
    EXPECT_TRUE(decodeHive(craftHive({u"A"}))) << "the root is always there";
    EXPECT_FALSE(decodeHive(craftHive({u"A\\B"})));
    EXPECT_FALSE(decodeHive(craftHive({u"A\\B", u"A"})));
    EXPECT_FALSE(decodeHive(craftHive({u"", u""}))) << "the root twice";
    EXPECT_FALSE(decodeHive(craftHive({u"A", u"\\a\\"}))) << "one key twice";
}

}  // namespace
