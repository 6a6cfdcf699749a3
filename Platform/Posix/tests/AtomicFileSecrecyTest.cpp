// What others can see of a file with secrets while it is saved: its permissions at every
// step of the save, and whether a child process started meanwhile inherits it.
#include "Platform/Posix/AtomicFile.h"
#include "Platform/Posix/FileCallInterceptor.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using orv::posix::AtomicFile;
using orv::posix::FileCall;

// The widest permissions of the regular files in the folder whose names begin with the
// prefix, looked at without following links.
std::uint32_t widestModeIn(const fs::path& folder, const std::string& prefix = "") {
    std::uint32_t widest = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        struct stat info {};
        if (entry.path().filename().string().rfind(prefix, 0) == 0 && ::lstat(entry.path().c_str(), &info) == 0 &&
            S_ISREG(info.st_mode)) {
            widest |= info.st_mode & 07777;
        }
    }
    return widest;
}

// Whether a shell started now sees the descriptor open in itself.
bool childInherits(int fd) {
    const std::string script = "[ -e /proc/$$/fd/" + std::to_string(fd) + " ]";
    std::vector<std::string> args = {"/bin/sh", "-c", script};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    EXPECT_EQ(::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST(AtomicFileSecrecy, APrivateFileIsNeverWiderThanAskedAtAnyStepOfItsSave) {
    // Replacing a file others could read, and a link others could have put at the name:
    // neither the temporary file nor the published one is ever more open than 0600.
    for (const bool linkAtTarget : {false, true}) {
        SCOPED_TRACE(linkAtTarget ? "link at the target" : "readable file at the target");
        const orv::test::TempDir dir;
        const orv::test::TempDir elsewhere;
        const fs::path target = dir / "secret.key";
        orv::test::writeFileBytes(elsewhere / "theirs", "theirs");
        ASSERT_EQ(::chmod((elsewhere / "theirs").c_str(), 0644), 0);
        if (linkAtTarget) {
            fs::create_symlink(elsewhere / "theirs", target);
        } else {
            orv::test::writeFileBytes(target, "old");
            ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
        }

        std::vector<std::string> steps;
        std::uint32_t widestOfTheNew = 0;
        std::optional<AtomicFile> file;
        {
            const orv::posix::ScopedFileCallInterceptor watch([&](FileCall call, const std::string&) {
                steps.emplace_back(orv::posix::fileCallName(call));
                widestOfTheNew |= widestModeIn(dir.path(), ".secret.key.");
                if (file && file->descriptor() >= 0) {
                    struct stat info {};
                    EXPECT_EQ(::fstat(file->descriptor(), &info), 0);
                    widestOfTheNew |= info.st_mode & 07777;
                    EXPECT_TRUE((::fcntl(file->descriptor(), F_GETFD) & FD_CLOEXEC) != 0);
                }
                return 0;
            });
            file.emplace(target.string(), AtomicFile::Options{0600, AtomicFile::Publish::replace});
            ASSERT_TRUE(file->isOpen());
            EXPECT_FALSE(childInherits(file->descriptor()));
            ASSERT_TRUE(file->write("secret"));
            ASSERT_TRUE(file->commit());
        }
        EXPECT_EQ(steps, (std::vector<std::string>{"createTemporary", "setPermissions", "write", "syncFile",
                                                   "closeFile", "rename", "syncFolder"}));
        EXPECT_EQ(widestOfTheNew, 0600U);
        EXPECT_EQ(widestModeIn(dir.path()), 0600U);
        EXPECT_FALSE(fs::is_symlink(target));
        EXPECT_EQ(orv::test::readFileBytes(target), "secret");
        // Whatever a link pointed at is neither written nor changed.
        EXPECT_EQ(orv::test::readFileBytes(elsewhere / "theirs"), "theirs");
        EXPECT_EQ(widestModeIn(elsewhere.path()), 0644U);
    }
}

TEST(AtomicFileSecrecy, EachCallOfASaveCanBeFailedAndTheOldContentStays) {
    // The seam that the savers' own tests use: every call a save makes can be refused in
    // turn, and each refusal is reported by the save, with the errno given.
    const orv::test::TempDir dir;
    const fs::path target = dir / "data.bin";
    orv::test::writeFileBytes(target, "old");
    const auto save = [&] {
        AtomicFile file(target.string(), {0600, AtomicFile::Publish::replace});
        const bool saved = file.write("new") && file.commit();
        return std::make_pair(saved, file.error());
    };
    for (int failing = 1;; ++failing) {
        SCOPED_TRACE(failing);
        int calls = 0;
        std::string failed;
        std::pair<bool, int> result;
        {
            const orv::posix::ScopedFileCallInterceptor refuse([&](FileCall call, const std::string&) {
                if (++calls != failing) {
                    return 0;
                }
                failed = orv::posix::fileCallName(call);
                return ENOSPC;
            });
            result = save();
        }
        if (failed.empty()) {
            EXPECT_TRUE(result.first);
            break;
        }
        SCOPED_TRACE(failed);
        // The permissions of a file system that keeps none, and a folder sync, are the
        // two steps whose failure the save outlives: the file is then never wider than
        // 0600, and it holds its name already.
        if (failed == "setPermissions" || failed == "syncFolder") {
            EXPECT_TRUE(result.first);
            EXPECT_EQ(orv::test::readFileBytes(target), "new");
            orv::test::writeFileBytes(target, "old");
        } else {
            EXPECT_FALSE(result.first);
            EXPECT_EQ(result.second, ENOSPC);
            EXPECT_EQ(orv::test::readFileBytes(target), "old");
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    }
}
