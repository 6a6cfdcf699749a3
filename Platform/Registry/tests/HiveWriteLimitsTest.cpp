#include <gtest/gtest.h>

#include <string>

#include "Platform/Registry/RegistryHive.h"
#include "testsupport/TempDir.h"

using namespace orv::registry;

namespace {

std::u16string pathOfDepth(std::size_t levels, std::size_t nameUnits = 1) {
    std::u16string path;
    for (std::size_t i = 0; i < levels; ++i) {
        if (i > 0) {
            path += u'\\';
        }
        path.append(nameUnits, u'k');
    }
    return path;
}

}  // namespace

// A key the reader would refuse must never be written: the next start would find the whole
// hive damaged and move it aside, losing every other setting with it.
TEST(HiveWriteLimits, KeysBeyondTheRegistryLimitsAreRefusedAndTheHiveStaysReadable) {
    orv::test::TempDir dir;
    const std::filesystem::path file = dir / "user.hive";
    const RegistryValue one{REG_DWORD, {1, 0, 0, 0}};
    RegistryHive hive(file, HiveAccess::OwnerOnly);
    ASSERT_TRUE(hive.writeValue(u"Software\\ORV", u"Kept", one));

    struct Case {
        const char* name;
        std::u16string path;
    };
    const Case refused[] = {
        {"513 levels", pathOfDepth(513)},
        {"a level of 256 units", u"Software\\" + pathOfDepth(1, 256)},
    };
    for (const Case& row : refused) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(hive.writeValue(row.path, u"v", one));
        EXPECT_FALSE(hive.createKey(row.path));
    }
    EXPECT_TRUE(hive.writeValue(pathOfDepth(512), u"v", one));
    EXPECT_TRUE(hive.createKey(u"Software\\" + pathOfDepth(1, 255)));

    RegistryHive reader(file, HiveAccess::OwnerOnly);
    EXPECT_EQ(reader.readValue(u"Software\\ORV", u"Kept"), one);
    EXPECT_EQ(reader.readValue(pathOfDepth(512), u"v"), one);
}
