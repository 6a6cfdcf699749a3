#include "Platform/Posix/DiskSpace.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using orv::posix::availableDiskSpace;

}  // namespace

TEST(DiskSpace, TellsTheSpaceLeftForOrdinaryUsers) {
    const orv::test::TempDir dir;
    orv::test::writeFileBytes(dir / "file", "x");
    const auto folder = availableDiskSpace(dir.path().string());
    const auto file = availableDiskSpace((dir / "file").string());
    ASSERT_TRUE(folder.has_value());
    ASSERT_TRUE(file.has_value());
    // Other tests write to the same disk meanwhile: the figures agree to within a margin.
    constexpr std::uintmax_t margin = 256U << 20;
    const std::uintmax_t expected = fs::space(dir.path()).available;
    EXPECT_NEAR(static_cast<double>(*folder), static_cast<double>(expected), margin);
    EXPECT_NEAR(static_cast<double>(*file), static_cast<double>(expected), margin);
}

TEST(DiskSpace, AFullFileSystemIsNotAnUnreadableOne) {
    // The process file system has no blocks at all: nothing left, yet asked successfully.
    EXPECT_EQ(availableDiskSpace("/proc"), std::optional<std::uint64_t>(0));
    const orv::test::TempDir dir;
    EXPECT_FALSE(availableDiskSpace((dir / "missing").string()).has_value());
    EXPECT_FALSE(availableDiskSpace("").has_value());
}
