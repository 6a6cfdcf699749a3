#include "Platform/Posix/AtomicFile.h"
#include "Platform/Posix/FileLock.h"
#include "Platform/Posix/FileStatus.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using orv::posix::AtomicFile;

std::uint32_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Every name in the folder, hidden ones included.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// The umask as the kernel reports it, read without touching it.
std::optional<std::uint32_t> umaskFromProc() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            return static_cast<std::uint32_t>(std::stoul(line.substr(6), nullptr, 8));
        }
    }
    return std::nullopt;
}

struct PermissionCase {
    const char* name;
    std::optional<std::uint32_t> existing;   // the mode of a file already at the target
    std::optional<std::uint32_t> requested;  // the permissions asked for
    std::optional<std::uint32_t> expected;   // none: the default, 0666 less the umask
};

const PermissionCase kPermissionCases[] = {
    {"NewFileWithTheDefault", std::nullopt, std::nullopt, std::nullopt},
    {"NewPrivateFile", std::nullopt, 0600, 0600},
    {"NewFileWithGroupRead", std::nullopt, 0640, 0640},
    {"ReplacedFileKeepsItsPermissions", 0604, std::nullopt, 0604},
    {"ReplacedFileNarrowedFromTheStart", 0644, 0600, 0600},
    {"ReplacedFileWidenedFromTheStart", 0600, 0644, 0644},
};

}  // namespace

TEST(AtomicFile, PermissionsAreFinalBeforeTheFirstByteAndKeptByThePublishedFile) {
    for (const PermissionCase& given : kPermissionCases) {
        SCOPED_TRACE(given.name);
        const orv::test::TempDir dir;
        const fs::path target = dir / "data.bin";
        if (given.existing) {
            orv::test::writeFileBytes(target, "old");
            ASSERT_EQ(::chmod(target.c_str(), *given.existing), 0);
        }
        const std::uint32_t expected = given.expected.value_or(0666 & ~umaskFromProc().value());

        AtomicFile file(target.string(), {given.requested, AtomicFile::Publish::replace});
        ASSERT_TRUE(file.isOpen()) << file.error();
        // The only new name is a hidden temporary file beside the target, empty and
        // already holding its final permissions.
        std::vector<std::string> names = namesIn(dir.path());
        std::erase(names, "data.bin");
        ASSERT_EQ(names.size(), 1U);
        EXPECT_EQ(names[0].rfind(".data.bin.", 0), 0U) << names[0];
        EXPECT_EQ(fs::file_size(dir / names[0]), 0U);
        EXPECT_EQ(modeOf(dir / names[0]), expected);
        if (given.existing) {
            EXPECT_EQ(orv::test::readFileBytes(target), "old");
        }

        ASSERT_TRUE(file.write("new bytes"));
        ASSERT_TRUE(file.commit()) << file.error();
        EXPECT_EQ(orv::test::readFileBytes(target), "new bytes");
        EXPECT_EQ(modeOf(target), expected);
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"data.bin"});
    }
}

TEST(AtomicFile, AWriterNotCommittedLeavesNoTemporaryFileAndTheOldContent) {
    const orv::test::TempDir dir;
    orv::test::writeFileBytes(dir / "kept.txt", "old");
    {
        AtomicFile file((dir / "kept.txt").string());
        ASSERT_TRUE(file.write("never published"));
    }
    {
        AtomicFile file((dir / "new.txt").string());
        ASSERT_TRUE(file.write("never published"));
        file.discard();
        EXPECT_FALSE(file.write("more"));
        EXPECT_FALSE(file.commit());
    }
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"kept.txt"});
    EXPECT_EQ(orv::test::readFileBytes(dir / "kept.txt"), "old");
}

TEST(AtomicFile, AWriteThatFailsIsReportedAndLeavesTheOldContent) {
    const orv::test::TempDir dir;
    const fs::path target = dir / "big.bin";
    orv::test::writeFileBytes(target, "old");
    // A file-size limit fails the write with EFBIG, for root too; the signal that would
    // end the process is ignored for the length of the test.
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    bool wrote = true;
    bool committed = true;
    int error = 0;
    {
        AtomicFile file(target.string());
        wrote = file.write(std::string(64 * 1024, 'x'));
        error = file.error();
        EXPECT_FALSE(file.write("later writes fail too"));
        committed = file.commit();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(wrote);
    EXPECT_EQ(error, EFBIG);
    EXPECT_FALSE(committed);
    EXPECT_EQ(orv::test::readFileBytes(target), "old");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"big.bin"});
}

TEST(AtomicFile, ATargetThatCannotBeWrittenIsReportedWithItsErrno) {
    const orv::test::TempDir dir;
    AtomicFile missingFolder((dir / "none" / "file.txt").string());
    EXPECT_FALSE(missingFolder.isOpen());
    EXPECT_EQ(missingFolder.error(), ENOENT);
    EXPECT_FALSE(missingFolder.write("x"));
    EXPECT_FALSE(missingFolder.commit());

    EXPECT_EQ(AtomicFile("").error(), ENOENT);
    EXPECT_EQ(AtomicFile((dir / "folder/").string()).error(), EISDIR);

    // A folder holding the name cannot be replaced: the rename fails, and what it holds stays.
    fs::create_directory(dir / "taken");
    orv::test::writeFileBytes(dir / "taken" / "inner", "x");
    AtomicFile overFolder((dir / "taken").string());
    ASSERT_TRUE(overFolder.write("x"));
    EXPECT_FALSE(overFolder.commit());
    EXPECT_EQ(overFolder.error(), EISDIR);
    EXPECT_EQ(orv::test::readFileBytes(dir / "taken" / "inner"), "x");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"taken"});
}

TEST(AtomicFile, NoReplaceRefusesATakenNameAndLeavesItIntact) {
    const orv::test::TempDir dir;
    orv::test::writeFileBytes(dir / "key", "theirs");
    fs::create_symlink(dir / "elsewhere", dir / "link");
    const AtomicFile::Options noReplace{0600, AtomicFile::Publish::noReplace};
    for (const char* name : {"key", "link"}) {
        SCOPED_TRACE(name);
        AtomicFile file((dir / name).string(), noReplace);
        ASSERT_TRUE(file.write("ours"));
        EXPECT_FALSE(file.commit());
        EXPECT_EQ(file.error(), EEXIST);
    }
    EXPECT_EQ(orv::test::readFileBytes(dir / "key"), "theirs");
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_FALSE(fs::exists(dir / "elsewhere"));

    AtomicFile fresh((dir / "fresh").string(), noReplace);
    ASSERT_TRUE(fresh.write("ours"));
    ASSERT_TRUE(fresh.commit());
    EXPECT_EQ(orv::test::readFileBytes(dir / "fresh"), "ours");
    EXPECT_EQ(modeOf(dir / "fresh"), 0600U);
    EXPECT_EQ(namesIn(dir.path()).size(), 3U);
}

TEST(AtomicFile, TheUmaskIsReadWithoutEverBeingChanged) {
    const std::optional<std::uint32_t> before = umaskFromProc();
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ(orv::posix::processUmask(), *before);
    EXPECT_EQ(orv::posix::defaultFilePermissions(), 0666 & ~*before);

    // Another thread watches the mask while files are saved here: it never sees it change.
    const orv::test::TempDir dir;
    std::atomic<bool> done{false};
    std::atomic<int> changes{0};
    std::thread watcher([&] {
        while (!done) {
            if (umaskFromProc() != before) {
                ++changes;
            }
        }
    });
    for (int i = 0; i < 200; ++i) {
        AtomicFile file((dir / ("file" + std::to_string(i))).string());
        EXPECT_TRUE(file.write("x") && file.commit());
    }
    done = true;
    watcher.join();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(umaskFromProc(), before);
}

TEST(AtomicFile, WritesCanGoBackAndTheFileCanStayOpenAndLocked) {
    const orv::test::TempDir dir;
    const fs::path target = dir / "archive";
    AtomicFile file(target.string());
    ASSERT_TRUE(orv::posix::tryLockExclusively(file.descriptor()));
    ASSERT_TRUE(file.write("....tail"));
    ASSERT_TRUE(file.seekTo(0));
    ASSERT_TRUE(file.write("head"));
    const orv::posix::FileDescriptor kept = file.commitAndKeepOpen();
    ASSERT_TRUE(kept.valid()) << file.error();
    EXPECT_EQ(orv::test::readFileBytes(target), "headtail");
    // The descriptor handed over is the published file, still locked against others.
    const auto published = orv::posix::FileStatus::of(target.string());
    const auto held = orv::posix::FileStatus::ofDescriptor(kept.get());
    ASSERT_TRUE(published && held);
    EXPECT_EQ(published->inode(), held->inode());
    const orv::posix::FileDescriptor other(::open(target.c_str(), O_RDONLY | O_CLOEXEC));
    EXPECT_FALSE(orv::posix::tryLockExclusively(other.get()));
    EXPECT_EQ(errno, EWOULDBLOCK);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"archive"});
}
