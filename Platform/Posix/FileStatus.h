#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orv::posix {

// What the file system records about one file (stat, lstat or fstat), in fixed-width
// types so that callers need no system header. Each lookup gives nothing when it fails;
// errno then tells why.
class FileStatus {
public:
    // Follows a symbolic link to the file it names.
    static std::optional<FileStatus> of(const std::string& path);
    // Describes a symbolic link itself, never what it names.
    static std::optional<FileStatus> ofLink(const std::string& path);
    // The file behind an open descriptor: the file judged is the file read.
    static std::optional<FileStatus> ofDescriptor(int fd);

    bool isRegular() const noexcept;
    bool isDirectory() const noexcept;
    bool isSymbolicLink() const noexcept;
    // The whole st_mode: the file's type and its permission bits.
    std::uint32_t mode() const noexcept { return m_mode; }
    // The permission bits, set-id and sticky bits included (mode & 07777).
    std::uint32_t permissions() const noexcept { return m_mode & 07777U; }
    std::uint64_t size() const noexcept { return m_size; }
    std::uint32_t owner() const noexcept { return m_owner; }
    bool isOwnedByEffectiveUser() const noexcept;
    std::uint64_t device() const noexcept { return m_device; }
    std::uint64_t inode() const noexcept { return m_inode; }
    // Last modification, in nanoseconds since 1970-01-01 UTC.
    std::int64_t modifiedNs() const noexcept { return m_modifiedNs; }

private:
    FileStatus() = default;
    template <class Stat>
    static FileStatus from(const Stat& info);

    std::uint32_t m_mode = 0;
    std::uint32_t m_owner = 0;
    std::uint64_t m_size = 0;
    std::uint64_t m_device = 0;
    std::uint64_t m_inode = 0;
    std::int64_t m_modifiedNs = 0;
};

}  // namespace orv::posix
