#include "Platform/Posix/TemporaryFolder.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using orv::posix::makeTemporaryFolder;
using orv::test::TempDir;

}  // namespace

TEST(TemporaryFolder, EachCallMakesANewPrivateFolderNamedByThePrefix) {
    TempDir parent;
    const fs::path first = makeTemporaryFolder(parent.path(), "admin-");
    const fs::path second = makeTemporaryFolder(parent.path(), "admin-");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    for (const fs::path& made : {first, second}) {
        EXPECT_EQ(made.parent_path(), parent.path());
        const std::string name = made.filename().string();
        EXPECT_EQ(name.size(), std::string("admin-").size() + 6) << name;
        EXPECT_TRUE(name.starts_with("admin-")) << name;
        struct stat info {};
        ASSERT_EQ(0, ::lstat(made.c_str(), &info));
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0700U);
        EXPECT_EQ(info.st_uid, ::geteuid());
        EXPECT_TRUE(fs::is_empty(made));
    }
}

TEST(TemporaryFolder, NoParentFolderNoTemporaryFolder) {
    TempDir parent;
    const fs::path file = parent / "file";
    orv::test::writeFileBytes(file, "x");
    EXPECT_TRUE(makeTemporaryFolder(parent / "missing", "admin-").empty());
    EXPECT_TRUE(makeTemporaryFolder(file, "admin-").empty());
    EXPECT_TRUE(makeTemporaryFolder(parent.path(), "no/such/folder-").empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(parent.path()), fs::directory_iterator()), 1);
}
