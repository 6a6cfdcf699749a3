#include "Platform/Posix/FileStatus.h"

#include <sys/stat.h>
#include <unistd.h>

namespace orv::posix {

template <class Stat>
FileStatus FileStatus::from(const Stat& info) {
    FileStatus status;
    status.m_mode = static_cast<std::uint32_t>(info.st_mode);
    status.m_owner = static_cast<std::uint32_t>(info.st_uid);
    status.m_size = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    status.m_device = static_cast<std::uint64_t>(info.st_dev);
    status.m_inode = static_cast<std::uint64_t>(info.st_ino);
    status.m_modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return status;
}

std::optional<FileStatus> FileStatus::of(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return from(info);
}

std::optional<FileStatus> FileStatus::ofLink(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return from(info);
}

std::optional<FileStatus> FileStatus::ofDescriptor(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return std::nullopt;
    }
    return from(info);
}

bool FileStatus::isRegular() const noexcept { return S_ISREG(m_mode); }
bool FileStatus::isDirectory() const noexcept { return S_ISDIR(m_mode); }
bool FileStatus::isSymbolicLink() const noexcept { return S_ISLNK(m_mode); }
bool FileStatus::isOwnedByEffectiveUser() const noexcept { return m_owner == static_cast<std::uint32_t>(::geteuid()); }

}  // namespace orv::posix
