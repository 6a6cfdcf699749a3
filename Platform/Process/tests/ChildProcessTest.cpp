#include "Platform/Process/ChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

using orv::platform::SpawnRequest;
using orv::platform::WaitResult;

pid_t spawnShell(const std::string& script) {
    int error = 0;
    const pid_t pid = orv::platform::spawnProcess(SpawnRequest{"/bin/sh", {"-c", script}, {}}, error);
    EXPECT_GT(pid, 0) << "spawn failed with " << error;
    return pid;
}

}  // namespace

TEST(ChildProcess, TimedWaitGivesTheExitCodeOfAChildThatEnds) {
    const pid_t pid = spawnShell("exit 3");
    int code = -1;
    EXPECT_EQ(WaitResult::Exited, orv::platform::waitForChild(pid, 10000, code));
    EXPECT_EQ(3, code);
}

TEST(ChildProcess, TimedWaitRunsOutThenAnEndlessWaitReapsTheKilledChild) {
    const pid_t pid = spawnShell("exec sleep 30");
    int code = -1;
    EXPECT_EQ(WaitResult::TimedOut, orv::platform::waitForChild(pid, 50, code));
    ASSERT_EQ(0, ::kill(pid, SIGKILL));
    EXPECT_EQ(WaitResult::Signalled, orv::platform::waitForChild(pid, 0xFFFFFFFFu, code));
    EXPECT_EQ(SIGKILL, code);
}
