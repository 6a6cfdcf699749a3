// A copied file with secrets is as private as its source from its first byte on.
#include "Utils/Model/CoreUtils/Files/RegularFileCopy.h"

#include "Platform/Posix/FileCallInterceptor.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

InternationalString U(const fs::path& path) { return InternationalString::fromUtf8(path.string()); }

std::uint32_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

}  // namespace

TEST(CopyPermissions, APrivateFileIsCopiedPrivateAtEveryStepAndALinkAtTheTargetIsNotFollowed) {
    for (const bool linkAtTarget : {false, true}) {
        SCOPED_TRACE(linkAtTarget ? "link at the target" : "readable file at the target");
        const orv::test::TempDir source;
        const orv::test::TempDir target;
        const orv::test::TempDir elsewhere;
        orv::test::writeFileBytes(source / "UserAccounts.key", "0123456789abcdef0123456789abcdef");
        ASSERT_EQ(::chmod((source / "UserAccounts.key").c_str(), 0600), 0);
        orv::test::writeFileBytes(elsewhere / "theirs", "theirs");
        ASSERT_EQ(::chmod((elsewhere / "theirs").c_str(), 0644), 0);
        if (linkAtTarget) {
            fs::create_symlink(elsewhere / "theirs", target / "UserAccounts.key");
        } else {
            orv::test::writeFileBytes(target / "UserAccounts.key", "old");
            ASSERT_EQ(::chmod((target / "UserAccounts.key").c_str(), 0644), 0);
        }

        // Every file the copy makes in the target folder, looked at before each of its calls.
        std::uint32_t widestCopy = 0;
        int calls = 0;
        {
            const orv::posix::ScopedFileCallInterceptor watch([&](orv::posix::FileCall, const std::string&) {
                ++calls;
                for (const auto& entry : fs::directory_iterator(target.path())) {
                    if (entry.path().filename().string().rfind(".UserAccounts.key.", 0) == 0) {
                        widestCopy |= modeOf(entry.path());
                    }
                }
                return 0;
            });
            ASSERT_EQ(copyRegularFile(U(source / "UserAccounts.key"), U(target / "UserAccounts.key"), true), 0);
        }
        EXPECT_GT(calls, 0);
        EXPECT_EQ(widestCopy, 0600U);
        EXPECT_FALSE(fs::is_symlink(target / "UserAccounts.key"));
        EXPECT_EQ(modeOf(target / "UserAccounts.key"), 0600U);
        EXPECT_EQ(orv::test::readFileBytes(target / "UserAccounts.key"), "0123456789abcdef0123456789abcdef");
        EXPECT_EQ(orv::test::readFileBytes(elsewhere / "theirs"), "theirs");
        EXPECT_EQ(modeOf(elsewhere / "theirs"), 0644U);
    }
}
