// What the admin helper is given: only an argument file its owner alone could have
// written, and only a helper found by its absolute path.
#include "Utils/Model/CoreUtils/System/ElevatedCommandArgs.h"
#include "Utils/Model/CoreUtils/System/WindowsSupport.h"

#include "Platform/Posix/FileSystem.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;
using Items = std::vector<InternationalString>;

constexpr const char* kArguments = "cmd\na\n";

}  // namespace

TEST(ElevatedCommandArgsSafety, OnlyARegularFileThatItsOwnerAloneCouldHaveWrittenIsRead) {
    const orv::test::TempDir dir;
    const fs::path good = dir / "good.txt";
    orv::test::writeFileBytes(good, kArguments);
    ASSERT_EQ(::chmod(good.c_str(), 0600), 0);
    const Items expected{u"cmd", u"a"};
    EXPECT_EQ(ElevatedCommandArgs::read(good), expected);
    // Readable by others is no risk to the command: only writing is.
    ASSERT_EQ(::chmod(good.c_str(), 0644), 0);
    EXPECT_EQ(ElevatedCommandArgs::read(good), expected);
    EXPECT_EQ(ElevatedCommandArgs::read(good, static_cast<std::uint32_t>(::geteuid())), expected);

    struct Refused {
        const char* name;
        std::function<fs::path()> make;
        std::optional<std::uint32_t> owner;
    };
    const Refused cases[] = {
        {"link to a good file", [&] { fs::create_symlink(good, dir / "link.txt"); return dir / "link.txt"; }, {}},
        {"pipe", [&] { EXPECT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0); return dir / "pipe"; }, {}},
        {"folder", [&] { fs::create_directory(dir / "folder"); return dir / "folder"; }, {}},
        {"group may write",
         [&] {
             orv::test::writeFileBytes(dir / "group.txt", kArguments);
             EXPECT_EQ(::chmod((dir / "group.txt").c_str(), 0620), 0);
             return dir / "group.txt";
         },
         {}},
        {"others may write",
         [&] {
             orv::test::writeFileBytes(dir / "others.txt", kArguments);
             EXPECT_EQ(::chmod((dir / "others.txt").c_str(), 0602), 0);
             return dir / "others.txt";
         },
         {}},
        {"owned by someone else than the user who asked", [&] { return good; },
         static_cast<std::uint32_t>(::geteuid()) + 1},
    };
    for (const Refused& refused : cases) {
        SCOPED_TRACE(refused.name);
        const fs::path path = refused.make();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(ElevatedCommandArgs::read(path, refused.owner).empty());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));  // a pipe is not waited on
    }
}

TEST(WindowsSupportHelperPath, AHelperFolderThatIsNotKnownAsAnAbsolutePathRunsNothing) {
    // A program of the helper's name in the working folder, as anyone might put one there.
    const orv::test::TempDir runtime;
    const orv::test::TempDir working;
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    orv::test::writeFileBytes(working / "ORVAdmin", "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\nexit 7\n");
    ASSERT_EQ(::chmod((working / "ORVAdmin").c_str(), 0755), 0);
    const fs::path previous = fs::current_path();
    ASSERT_TRUE(orv::posix::changeCurrentDirectory(working.path().string()));
    WindowsSupport::setElevatedForTesting(true);

    for (const char* folder : {".", "relative/bin"}) {
        SCOPED_TRACE(folder);
        WindowsSupport::setAdminHelperFolder(folder);
        EXPECT_EQ(WindowsSupport::runElevatedCommand(u"1", nullptr), WindowsSupport::kNotRun);
    }
    EXPECT_FALSE(fs::exists(working / "ran"));

    WindowsSupport::setAdminHelperFolder(working.path());
    EXPECT_EQ(WindowsSupport::runElevatedCommand(u"1", nullptr), 7U);
    EXPECT_TRUE(fs::exists(working / "ran"));

    WindowsSupport::setAdminHelperFolder({});
    WindowsSupport::setElevatedForTesting(std::nullopt);
    ASSERT_TRUE(orv::posix::changeCurrentDirectory(previous.string()));
    ::unsetenv("XDG_RUNTIME_DIR");
}
