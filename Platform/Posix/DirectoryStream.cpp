#include "Platform/Posix/DirectoryStream.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace orv::posix {

struct DirectoryStream::Handle {
    explicit Handle(DIR* opened) noexcept : dir(opened) {}
    ~Handle() { ::closedir(dir); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    DIR* const dir;
};

namespace {

EntryType typeFromMode(mode_t mode) {
    if (S_ISREG(mode)) {
        return EntryType::Regular;
    }
    if (S_ISDIR(mode)) {
        return EntryType::Directory;
    }
    if (S_ISLNK(mode)) {
        return EntryType::SymbolicLink;
    }
    return EntryType::Other;
}

// The type the directory itself records; Unknown on file systems that record none.
EntryType typeFromDirectory(unsigned char recorded) {
    switch (recorded) {
        case DT_UNKNOWN:
            return EntryType::Unknown;
        case DT_REG:
            return EntryType::Regular;
        case DT_DIR:
            return EntryType::Directory;
        case DT_LNK:
            return EntryType::SymbolicLink;
        default:
            return EntryType::Other;
    }
}

}  // namespace

DirectoryStream::DirectoryStream(const std::string& folder) {
    if (DIR* dir = ::opendir(folder.c_str())) {
        m_handle = std::make_unique<Handle>(dir);
    }
}

DirectoryStream::~DirectoryStream() = default;
DirectoryStream::DirectoryStream(DirectoryStream&&) noexcept = default;
DirectoryStream& DirectoryStream::operator=(DirectoryStream&&) noexcept = default;

bool DirectoryStream::isOpen() const noexcept {
    return m_handle != nullptr;
}

std::optional<DirectoryStreamEntry> DirectoryStream::next() {
    if (!m_handle) {
        return std::nullopt;
    }
    const dirent* found = ::readdir(m_handle->dir);
    if (found == nullptr) {
        return std::nullopt;
    }
    DirectoryStreamEntry entry;
    entry.name = found->d_name;
    entry.type = typeFromDirectory(found->d_type);
    if (entry.type == EntryType::Unknown) {
        if (const std::optional<EntryStatus> described = status(entry.name)) {
            entry.type = described->type;
        }
    }
    return entry;
}

std::optional<EntryStatus> DirectoryStream::status(const std::string& name) const {
    // A name holding a separator would reach past this directory.
    if (!m_handle || name.find('/') != std::string::npos) {
        return std::nullopt;
    }
    struct stat info {};
    if (::fstatat(::dirfd(m_handle->dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return std::nullopt;
    }
    EntryStatus described;
    described.type = typeFromMode(info.st_mode);
    described.isReadOnly = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    described.size = static_cast<std::uint64_t>(info.st_size);
    described.modificationTime = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    return described;
}

}  // namespace orv::posix
