#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Starting a program with an argument vector (never through a shell) and waiting for it.
namespace orv::platform {

struct SpawnRequest {
    std::string program;                 // absolute path of the file to run
    std::vector<std::string> arguments;  // argv[1...]; argv[0] is the program
    std::string workingDirectory;        // empty: the caller's
};

// Starts the program; the child's pid, or -1 with errno's code in error.
pid_t spawnProcess(const SpawnRequest& request, int& error);

enum class WaitResult { Exited, Signalled, TimedOut, Failed };

// Waits up to timeoutMs milliseconds (0xFFFFFFFF: for ever) for the child to end and reaps
// it. Exited gives its exit code (0-255); Signalled the signal that ended it.
WaitResult waitForChild(pid_t pid, std::uint32_t timeoutMs, int& codeOrSignal);

// Reaps the child on a detached thread whenever it ends, then runs nothing more; for a
// child that the caller stopped waiting for, so that it leaves no zombie behind.
void reapInBackground(pid_t pid, std::vector<std::filesystem::path> removeAfterwards);

// The user's private runtime folder for this program (mode 0700, owned by the user):
// "$XDG_RUNTIME_DIR/ORV" when that variable names a private folder, else "/tmp/orv-<uid>".
// An existing folder that is not a real directory, not the user's own or open to others is
// refused (empty result), so files put there can neither be read nor planted by others.
std::filesystem::path privateRuntimeFolder();

}  // namespace orv::platform
