#pragma once

#include <unistd.h>

#include <utility>

namespace orv::posix {

// Owns an open file descriptor and closes it at the end of its scope. A negative value
// means none (as open and mkstemp report failure).
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) noexcept : m_fd(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            close();
            m_fd = other.release();
        }
        return *this;
    }

    int get() const noexcept { return m_fd; }
    bool valid() const noexcept { return m_fd >= 0; }
    // Hands the descriptor over to a caller that closes it itself.
    int release() noexcept { return std::exchange(m_fd, -1); }
    // Closes now and tells whether the close succeeded (a late write error shows here).
    bool close() noexcept {
        const int fd = release();
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

}  // namespace orv::posix
