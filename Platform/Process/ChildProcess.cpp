#include "Platform/Process/ChildProcess.h"

#include "Platform/Dispatch/WaitDeadline.h"
#include "Platform/Posix/FileDescriptor.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <thread>

extern char** environ;

namespace orv::platform {

namespace {

// True when the path is a real directory (no link), owned by us and closed to others.
bool isPrivateFolder(const std::filesystem::path& folder) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 077) == 0;
}

// As isPrivateFolder; creates the folder (mode 0700) when missing.
bool ensurePrivateFolder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    return isPrivateFolder(folder);
}

// waitpid resumed after signals: the child's pid once it has ended, 0 while it still runs
// (with WNOHANG), -1 on failure.
pid_t waitpidRetrying(pid_t pid, int& status, int options) {
    pid_t done;
    do {
        done = ::waitpid(pid, &status, options);
    } while (done < 0 && errno == EINTR);
    return done;
}

WaitResult resultOf(int status, int& codeOrSignal) {
    if (WIFEXITED(status)) {
        codeOrSignal = WEXITSTATUS(status);
        return WaitResult::Exited;
    }
    codeOrSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return WaitResult::Signalled;
}

// Reaps the child if it has ended; true with the result when it has.
bool reapIfEnded(pid_t pid, WaitResult& result, int& codeOrSignal) {
    int status = 0;
    const pid_t done = waitpidRetrying(pid, status, WNOHANG);
    if (done == 0) {
        return false;
    }
    result = done < 0 ? WaitResult::Failed : resultOf(status, codeOrSignal);
    return true;
}

}  // namespace

pid_t spawnProcess(const SpawnRequest& request, int& error) {
    error = 0;
    std::vector<std::string> args;
    args.push_back(request.program);
    args.insert(args.end(), request.arguments.begin(), request.arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!request.workingDirectory.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, request.workingDirectory.c_str());
    }
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, request.program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        error = rc;
        return -1;
    }
    return pid;
}

WaitResult waitForChild(pid_t pid, std::uint32_t timeoutMs, int& codeOrSignal) {
    codeOrSignal = 0;
    WaitResult result = WaitResult::Failed;
    if (timeoutMs == orv::dispatch::InfiniteTimeout) {
        int status = 0;
        return waitpidRetrying(pid, status, 0) < 0 ? WaitResult::Failed : resultOf(status, codeOrSignal);
    }
    // A pidfd polls readable once the process has ended, so the wait needs no busy loop.
    const orv::posix::FileDescriptor pidfd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
    if (!pidfd.valid()) {
        return WaitResult::Failed;
    }
    const orv::dispatch::WaitDeadline deadline(timeoutMs);
    for (;;) {
        if (reapIfEnded(pid, result, codeOrSignal)) {
            return result;
        }
        if (deadline.expired()) {
            return WaitResult::TimedOut;
        }
        pollfd entry{pidfd.get(), POLLIN, 0};
        if (::poll(&entry, 1, deadline.remainingForPoll()) < 0 && errno != EINTR) {
            return WaitResult::Failed;
        }
    }
}

void reapInBackground(pid_t pid, std::vector<std::filesystem::path> removeAfterwards) {
    std::thread([pid, files = std::move(removeAfterwards)] {
        int code = 0;
        waitForChild(pid, orv::dispatch::InfiniteTimeout, code);
        std::error_code ignored;
        for (const auto& file : files) {
            std::filesystem::remove(file, ignored);
        }
    }).detach();
}

std::filesystem::path privateRuntimeFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime != nullptr && runtime[0] == '/' && isPrivateFolder(runtime)) {
        const std::filesystem::path folder = std::filesystem::path(runtime) / "ORV";
        if (ensurePrivateFolder(folder)) {
            return folder;
        }
    }
    const std::filesystem::path folder = "/tmp/orv-" + std::to_string(::geteuid());
    return ensurePrivateFolder(folder) ? folder : std::filesystem::path();
}

}  // namespace orv::platform
