#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "Platform/Dispatch/QueueDispatcher.h"
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/System/ElevatedCommandArgs.h"
#include "Utils/Model/CoreUtils/System/WindowsSupport.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "testsupport/TempDir.h"

namespace {

using orv::test::readFileBytes;

// Stands in for the admin helper: records what it was given and exits with the command
// (a number) as its code.
constexpr const char* kHelperScript =
    "#!/bin/sh\n"
    "dir=$(dirname \"$0\")\n"
    "printf '%s\\n' \"$(basename \"$0\")\" \"$@\" > \"$dir/argv.txt\"\n"
    "cat \"$2\" > \"$dir/file.txt\"\n"
    "pwd > \"$dir/cwd.txt\"\n"
    "read code < \"$2\"\n"
    "case \"$code\" in s*) sleep \"${code#s}\"; exit 5;; esac\n"
    "case \"$code\" in ''|*[!0-9]*) exit 0;; esac\n"
    "exit \"$code\"\n";

void writeScript(const std::filesystem::path& file, const std::string& text) {
    orv::test::writeFileBytes(file, text);
    ASSERT_EQ(::chmod(file.c_str(), 0755), 0);
}

class WindowsSupportTest : public ::testing::Test {
protected:
    WindowsSupportTest() {
        ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        writeScript(helperDir / "ORVAdmin", kHelperScript);
        writeScript(helperDir / "ORVAdmin64", kHelperScript);
        writeScript(helperDir / "fake-pkexec", "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/launched.txt\"\nexec \"$@\"\n");
        writeScript(helperDir / "dismissing-pkexec", "#!/bin/sh\nexit 126\n");
        WindowsSupport::setAdminHelperFolder(helperDir.path());
        WindowsSupport::setElevationLauncher(helperDir / "fake-pkexec");
    }
    ~WindowsSupportTest() override {
        WindowsSupport::setElevatedForTesting(std::nullopt);
        ::unsetenv("XDG_RUNTIME_DIR");
    }
    // Whatever the command left behind in the runtime folder.
    std::size_t leftovers() const {
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(runtime.path())) {
            count += entry.is_regular_file() ? 1 : 0;
        }
        return count;
    }

    orv::test::TempDir runtime;
    orv::test::TempDir helperDir;
};

}  // namespace

TEST_F(WindowsSupportTest, ElevatedProcessRunsTheHelperDirectlyWithArgumentsAndFile) {
    WindowsSupport::setElevatedForTesting(true);
    EXPECT_FALSE(WindowsSupport::isElevationRequired());
    const std::uint32_t code = WindowsSupport::runElevatedCommand(u"7", u"C:\\", u"", u"é x", nullptr, u"ignored");
    EXPECT_EQ(code, 7u);

    const std::string argv = readFileBytes(helperDir / "argv.txt");
    EXPECT_EQ(argv.rfind("ORVAdmin\n--args-file\n", 0), 0u) << argv;
    EXPECT_NE(argv.find("/elevated_cmd_args.txt\n--\n7\nC:\\\n\n\xC3\xA9 x\n"), std::string::npos) << argv;
    EXPECT_EQ(readFileBytes(helperDir / "file.txt"), "7\nC:\\\n\n\xC3\xA9 x\n");
    EXPECT_EQ(readFileBytes(helperDir / "cwd.txt"), helperDir.path().string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(helperDir / "launched.txt"));
    EXPECT_EQ(leftovers(), 0u);  // the argument file is gone
}

TEST_F(WindowsSupportTest, UnelevatedProcessGoesThroughTheLauncher) {
    WindowsSupport::setElevatedForTesting(false);
    EXPECT_TRUE(WindowsSupport::isElevationRequired());
    EXPECT_EQ(WindowsSupport::runElevatedCommand(u"3", nullptr), 3u);
    EXPECT_EQ(readFileBytes(helperDir / "launched.txt"), (helperDir / "ORVAdmin").string() + "\n");
    EXPECT_EQ(readFileBytes(helperDir / "file.txt"), "3\n");

    // Without elevation asked for, the 64-bit helper runs directly.
    std::filesystem::remove(helperDir / "launched.txt");
    EXPECT_EQ(WindowsSupport::run64BitComand(u"4", nullptr), 4u);
    EXPECT_EQ(readFileBytes(helperDir / "argv.txt").rfind("ORVAdmin64\n", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(helperDir / "launched.txt"));
}

TEST_F(WindowsSupportTest, LauncherRefusalMissingHelperAndUnwritableItemsMeanNotRun) {
    WindowsSupport::setElevatedForTesting(false);
    WindowsSupport::setElevationLauncher(helperDir / "dismissing-pkexec");
    EXPECT_EQ(WindowsSupport::runElevatedCommand(u"0", nullptr), WindowsSupport::kNotRun);

    WindowsSupport::setElevatedForTesting(true);
    // The helper's own 126 is its own result when no launcher is involved.
    EXPECT_EQ(WindowsSupport::runElevatedCommand(u"126", nullptr), 126u);
    // A line break would split the item in the argument file.
    EXPECT_EQ(WindowsSupport::runElevatedCommand(u"1", u"two\nitems", nullptr), WindowsSupport::kNotRun);

    WindowsSupport::setAdminHelperFolder(runtime / "nowhere");
    EXPECT_EQ(WindowsSupport::runElevatedCommand(u"1", nullptr), WindowsSupport::kNotRun);
    EXPECT_EQ(leftovers(), 0u);
}

TEST_F(WindowsSupportTest, TraceLineShowsHelperAndCommandName) {
    WindowsSupport::setElevatedForTesting(true);
    ScopedLogCapture capture(VLogger::getLogger(u"ORVModelCore.WindowsSupport"), VLogger::Trace);
    WindowsSupport::runElevatedCommand(u"0", u"a", nullptr);
    ASSERT_EQ(capture.getMessages().size(), 1u);
    EXPECT_EQ(capture.getMessages()[0], u"\nWindowsSupport::runAdminCommand: ORVAdmin 0\n");
}

TEST(WindowsSupportTextTest, ParameterTextAndHelperName) {
    EXPECT_EQ(WindowsSupport::buildParameterText(u"cmd", {}), u"cmd");
    EXPECT_EQ(WindowsSupport::buildParameterText(u"cmd", {u"C:\\"}), u"cmd \"\"\"C:\\\\\"\"\"");
    EXPECT_EQ(WindowsSupport::buildParameterText(u"cmd", {u"\"q\"", u""}), u"cmd \"\"\"q\"\"\" \"\"\"\"\"\"");
    EXPECT_EQ(WindowsSupport::adminHelperFileName(u" O R V ", u"Admin"), u"ORVAdmin");
}

TEST(WindowsSupportShieldTest, ShieldOnlyWhenElevationIsRequired) {
    struct Button : ElevationShieldTarget {
        int calls = 0;
        bool shown = false;
        void setElevationShield(bool show) override { ++calls, shown = show; }
    } button;
    WindowsSupport::setElevatedForTesting(true);
    WindowsSupport::addShieldToButtonIfRequired(&button, true);
    EXPECT_EQ(button.calls, 0);
    WindowsSupport::setElevatedForTesting(false);
    WindowsSupport::addShieldToButtonIfRequired(&button, true);
    EXPECT_EQ(button.calls, 1);
    EXPECT_TRUE(button.shown);
    WindowsSupport::setElevatedForTesting(std::nullopt);
    EXPECT_EQ(WindowsSupport::isElevated(), ::geteuid() == 0);
}

TEST(ElevatedCommandArgsTest, CreatedExclusivelyAndReadLineByLine) {
    orv::test::TempDir dir;
    const auto file = dir / ElevatedCommandArgs::kFileName;
    ASSERT_TRUE(ElevatedCommandArgs::write(file, u"cmd", {u"a", u""}));
    EXPECT_EQ(readFileBytes(file), "cmd\na\n\n");
    EXPECT_EQ(ElevatedCommandArgs::read(file), (std::vector<InternationalString>{u"cmd", u"a", u""}));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    EXPECT_FALSE(ElevatedCommandArgs::write(file, u"again", {}));  // never reuses a file
    const auto link = dir / "link.txt";
    std::filesystem::create_symlink(dir / "target.txt", link);
    EXPECT_FALSE(ElevatedCommandArgs::write(link, u"cmd", {}));
    EXPECT_FALSE(std::filesystem::exists(dir / "target.txt"));

    orv::test::writeFileBytes(dir / "crlf.txt", "x\r\ny\r\nlast");
    EXPECT_EQ(ElevatedCommandArgs::read(dir / "crlf.txt"), (std::vector<InternationalString>{u"x", u"y", u"last"}));
    EXPECT_TRUE(ElevatedCommandArgs::read(dir / "missing.txt").empty());
}

TEST_F(WindowsSupportTest, WaitOnTheDispatchThreadKeepsPostedWorkRunningAndEndsOnQuit) {
    WindowsSupport::setElevatedForTesting(true);
    auto dispatcher = orv::dispatch::QueueDispatcher::createForCurrentThread();
    orv::dispatch::Dispatcher::install(dispatcher);

    bool ran = false;
    dispatcher->post([&] { ran = true; });
    EXPECT_EQ(WindowsSupport::runElevatedCommand(u"s0.3", nullptr), 5u);
    EXPECT_TRUE(ran);

    // Quitting during the wait ends it with "not run" and leaves the quit request.
    dispatcher->post([&] { dispatcher->requestQuit(0); });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WindowsSupport::runElevatedCommand(u"s2", nullptr), WindowsSupport::kNotRun);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(dispatcher->isQuitRequested());
    orv::dispatch::Dispatcher::install(nullptr);
}
