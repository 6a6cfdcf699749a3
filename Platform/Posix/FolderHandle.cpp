#include "Platform/Posix/FolderHandle.h"

#include "Platform/Posix/FileCallInterceptor.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace orv::posix {

namespace {

// A folder that may be entered but not read cannot be opened for reading; a path-only
// descriptor still serves every call made relative to it.
FileDescriptor openFolderAt(int parent, const std::string& name, int extraFlags) {
    const int flags = O_DIRECTORY | O_CLOEXEC | extraFlags;
    FileDescriptor fd(::openat(parent, name.c_str(), O_RDONLY | flags));
    if (!fd.valid() && errno == EACCES) {
        fd = FileDescriptor(::openat(parent, name.c_str(), O_PATH | flags));
    }
    return fd;
}

struct DirCloser {
    void operator()(DIR* dir) const noexcept { ::closedir(dir); }
};

}  // namespace

FolderAndName splitFolderAndName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return {".", path};
    }
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

FolderHandle FolderHandle::open(const std::string& path) {
    FileDescriptor fd = openFolderAt(AT_FDCWD, path, 0);
    return fd.valid() ? FolderHandle(std::move(fd), path) : FolderHandle();
}

FolderHandle FolderHandle::openSubfolder(const std::string& name, std::optional<std::uint32_t> createWith) const {
    if (createWith) {
        const bool made = interceptFileCall(FileCall::makeDirectory, pathOf(name)) == 0 &&
                          ::mkdirat(m_fd.get(), name.c_str(), static_cast<mode_t>(*createWith)) == 0;
        if (!made && errno != EEXIST) {
            return {};
        }
    }
    FileDescriptor fd = openFolderAt(m_fd.get(), name, O_NOFOLLOW);
    return fd.valid() ? FolderHandle(std::move(fd), pathOf(name)) : FolderHandle();
}

FolderHandle FolderHandle::duplicate() const {
    FileDescriptor fd(::fcntl(m_fd.get(), F_DUPFD_CLOEXEC, 0));
    return fd.valid() ? FolderHandle(std::move(fd), m_path) : FolderHandle();
}

std::string FolderHandle::pathOf(const std::string& name) const {
    if (m_path.empty() || m_path == ".") {
        return name;
    }
    return m_path.back() == '/' ? m_path + name : m_path + "/" + name;
}

std::optional<FileStatus> FolderHandle::statusOf(const std::string& name, Links links) const {
    // A path-only descriptor reads the status without opening the file itself: no pipe
    // is waited on and no permission to read it is needed.
    const int noFollow = links == Links::refuse ? O_NOFOLLOW : 0;
    const FileDescriptor fd(::openat(m_fd.get(), name.c_str(), O_PATH | O_CLOEXEC | noFollow));
    if (!fd.valid()) {
        return std::nullopt;
    }
    return FileStatus::ofDescriptor(fd.get());
}

std::vector<std::string> FolderHandle::entryNames() const {
    std::vector<std::string> names;
    // The listing reads through a descriptor of its own, so this one keeps its position.
    FileDescriptor listing(::openat(m_fd.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listing.valid()) {
        return names;
    }
    const std::unique_ptr<DIR, DirCloser> dir(::fdopendir(listing.get()));
    if (dir == nullptr) {
        return names;
    }
    static_cast<void>(listing.release());  // the stream closes it now
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    return names;
}

FileDescriptor FolderHandle::createNewFile(const std::string& name, std::uint32_t permissions) const {
    return FileDescriptor(::openat(m_fd.get(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                   static_cast<mode_t>(permissions)));
}

FileDescriptor FolderHandle::openForReading(const std::string& name) const {
    return FileDescriptor(
        ::openat(m_fd.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

bool FolderHandle::renameReplacing(const std::string& from, const std::string& to) const {
    return interceptFileCall(FileCall::rename, pathOf(to)) == 0 &&
           ::renameat(m_fd.get(), from.c_str(), m_fd.get(), to.c_str()) == 0;
}

bool FolderHandle::renameNoReplace(const std::string& from, const std::string& to) const {
    return interceptFileCall(FileCall::rename, pathOf(to)) == 0 &&
           ::renameat2(m_fd.get(), from.c_str(), m_fd.get(), to.c_str(), RENAME_NOREPLACE) == 0;
}

bool FolderHandle::addName(const std::string& existing, const std::string& added) const {
    return ::linkat(m_fd.get(), existing.c_str(), m_fd.get(), added.c_str(), 0) == 0;
}

bool FolderHandle::removeFile(const std::string& name) const {
    return interceptFileCall(FileCall::removeFile, pathOf(name)) == 0 && ::unlinkat(m_fd.get(), name.c_str(), 0) == 0;
}

bool FolderHandle::sync() const {
    if (interceptFileCall(FileCall::syncFolder, m_path) != 0) {
        return false;
    }
    return ::fsync(m_fd.get()) == 0;
}

}  // namespace orv::posix
