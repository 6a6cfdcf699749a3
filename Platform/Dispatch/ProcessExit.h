#pragma once

#include "Platform/Dispatch/Waitable.h"

#include <sys/types.h>

namespace orv::dispatch {

// The exit of a child or other process, as something to wait for. It is signalled once
// the process has ended and stays signalled.
class ProcessExit : public Waitable {
public:
    // Throws std::system_error when the process does not exist.
    explicit ProcessExit(pid_t pid);
    ~ProcessExit() override;

    pid_t pid() const { return m_pid; }
    bool hasExited() const;

    int pollDescriptor() const override { return m_fd; }
    bool claimSignal() override { return true; }

private:
    pid_t m_pid;
    int m_fd;  // a pidfd, readable once the process has exited
};

}  // namespace orv::dispatch
