// Temporary files that writers left behind when they were killed mid-save are removed by
// the next save of the same file; a live writer's temporary file never is.
#include "Platform/Posix/AtomicFile.h"
#include "Platform/Posix/FileCallInterceptor.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using orv::posix::AtomicFile;
using orv::posix::FileCall;

// The temporary files of this user's saves of "data.bin": regular files ".data.bin.XXXXXX",
// the X letters or digits.
std::vector<std::string> temporariesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const bool suffixFits = name.size() == 16 && std::all_of(name.begin() + 10, name.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        });
        struct stat info {};
        if (suffixFits && name.rfind(".data.bin.", 0) == 0 && ::lstat(entry.path().c_str(), &info) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) {
            names.push_back(name);
        }
    }
    return names;
}

// Ends a child process that a failed check left running or stopped.
struct ChildProcess {
    pid_t pid = -1;
    ~ChildProcess() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

// Starts a child process that saves the target and reaches its first write: there it is
// killed, or stops until it is let go and then finishes its save (exit code 0 when that
// save succeeded).
pid_t startWriterThatStopsAtItsFirstWrite(const fs::path& target, int signal, const std::string& content) {
    const pid_t child = ::fork();
    if (child == 0) {
        orv::posix::setFileCallInterceptor([signal](FileCall call, const std::string&) {
            if (call == FileCall::write) {
                orv::posix::setFileCallInterceptor({});
                ::kill(::getpid(), signal);
            }
            return 0;
        });
        AtomicFile file(target.string());
        const bool saved = file.write(content) && file.commit();
        ::_exit(saved ? 0 : 1);
    }
    return child;
}

}  // namespace

TEST(AtomicFileStaleTemporaries, TheNextSaveRemovesKilledWritersFilesAndKeepsALiveWritersOne) {
    const orv::test::TempDir dir;
    const fs::path target = dir / "data.bin";
    orv::test::writeFileBytes(target, "old");

    // A writer in another process, alive and in the middle of its save.
    ChildProcess live{startWriterThatStopsAtItsFirstWrite(target, SIGSTOP, "live")};
    ASSERT_GT(live.pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(live.pid, &status, WUNTRACED), live.pid);
    ASSERT_TRUE(WIFSTOPPED(status)) << status;
    const std::vector<std::string> liveOnly = temporariesIn(dir.path());
    ASSERT_EQ(liveOnly.size(), 1U);

    // Writers killed in the middle of their saves, one after the other: each leaves its
    // temporary file, and each removes the one the writer before it left, so they do not
    // pile up.
    for (int i = 0; i < 3; ++i) {
        const pid_t killed = startWriterThatStopsAtItsFirstWrite(target, SIGKILL, "killed");
        ASSERT_GT(killed, 0);
        ASSERT_EQ(::waitpid(killed, &status, 0), killed);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        EXPECT_EQ(temporariesIn(dir.path()).size(), 2U) << "after killed writer " << i;
    }

    // Names that only look alike, and what is not a file of this user's saves, stay.
    const std::vector<std::string> others = {".data.bin.abc", ".data.bin.abcdef.x", ".data.bin.abc-ef",
                                             ".other.bin.abcdef", "data.bin.abcdef", "x.data.bin.abcdef"};
    for (const std::string& name : others) {
        orv::test::writeFileBytes(dir / name, "not a temporary file");
    }
    fs::create_symlink(target, dir / ".data.bin.LINK01");
    fs::create_directory(dir / ".data.bin.DIR001");
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        // Another user's file of that name, as root can make one.
        orv::test::writeFileBytes(dir / ".data.bin.THEIRS", "theirs");
        ASSERT_EQ(::chown((dir / ".data.bin.THEIRS").c_str(), 65534, 65534), 0);
    }

    std::vector<std::string> removed;
    {
        const orv::posix::ScopedFileCallInterceptor watch([&](FileCall call, const std::string& path) {
            if (call == FileCall::removeFile) {
                removed.push_back(fs::path(path).filename().string());
            }
            return 0;
        });
        AtomicFile file(target.string());
        ASSERT_TRUE(file.write("new"));
        ASSERT_TRUE(file.commit()) << file.error();
    }
    EXPECT_EQ(orv::test::readFileBytes(target), "new");
    EXPECT_EQ(removed.size(), 1U);  // the last killed writer's file
    EXPECT_EQ(temporariesIn(dir.path()), liveOnly);
    EXPECT_TRUE(fs::is_symlink(dir / ".data.bin.LINK01"));
    EXPECT_TRUE(fs::is_directory(dir / ".data.bin.DIR001"));
    EXPECT_EQ(asRoot, fs::exists(dir / ".data.bin.THEIRS"));
    for (const std::string& name : others) {
        EXPECT_TRUE(fs::exists(dir / name)) << name;
    }

    // The live writer finishes its save: its temporary file was there all along.
    ASSERT_EQ(::kill(live.pid, SIGCONT), 0);
    const pid_t reaped = ::waitpid(live.pid, &status, 0);
    ASSERT_EQ(reaped, std::exchange(live.pid, -1));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(orv::test::readFileBytes(target), "live");
    EXPECT_TRUE(temporariesIn(dir.path()).empty());
}

TEST(AtomicFileStaleTemporaries, SavesOfOneFileFromTwoWritersOfOneProcessBothSucceed) {
    // A writer's lock holds against another writer of the same process too: a second save
    // that starts and ends while the first is open leaves the first one's file alone.
    const orv::test::TempDir dir;
    const fs::path target = dir / "data.bin";
    AtomicFile first(target.string());
    ASSERT_TRUE(first.write("first"));
    {
        AtomicFile second(target.string());
        ASSERT_TRUE(second.write("second"));
        ASSERT_TRUE(second.commit()) << second.error();
    }
    EXPECT_EQ(orv::test::readFileBytes(target), "second");
    ASSERT_TRUE(first.commit()) << first.error();
    EXPECT_EQ(orv::test::readFileBytes(target), "first");
    EXPECT_TRUE(temporariesIn(dir.path()).empty());
}
