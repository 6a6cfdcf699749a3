#include "Utils/Model/CoreUtils/Files/CopyDirList.h"

#include "Platform/Posix/FileDescriptor.h"
#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/CoreUtils/FileException.h"
#include "Utils/Model/CoreUtils/Files/FileMethods.h"
#include "Utils/Model/CoreUtils/Files/NativePath.h"
#include "Utils/Model/CoreUtils/Files/SafeFileWriter.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool identify(const InternationalString& path, std::uint64_t& device, std::uint64_t& inode) {
    struct stat info {};
    if (::stat(toNativePath(path).c_str(), &info) != 0) {
        return false;
    }
    device = static_cast<std::uint64_t>(info.st_dev);
    inode = static_cast<std::uint64_t>(info.st_ino);
    return true;
}

}  // namespace

int copyRegularFile(const InternationalString& source, const InternationalString& target, bool overwrite) {
    // Non-blocking, so that a pipe found in place of a file is refused, not waited on.
    const orv::posix::FileDescriptor input(::open(toNativePath(source).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (!input.valid()) {
        return errno;
    }
    struct stat sourceInfo {};
    if (::fstat(input.get(), &sourceInfo) != 0) {
        return errno;
    }
    if (!S_ISREG(sourceInfo.st_mode)) {
        return EINVAL;
    }
    struct stat targetInfo {};
    if (!overwrite && ::lstat(toNativePath(target).c_str(), &targetInfo) == 0) {
        return EEXIST;
    }
    SafeFileWriter writer(target);
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t read = ::read(input.get(), buffer, sizeof buffer);
        if (read < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (read == 0) {
            break;
        }
        if (!writer.write(std::string_view(buffer, static_cast<std::size_t>(read)))) {
            return writer.getError();
        }
    }
    if (!writer.commit()) {
        return writer.getError();
    }
    ::chmod(toNativePath(target).c_str(), sourceInfo.st_mode & 0777);
    return 0;
}

CopyDirList::CopyDirList(const InternationalString& targetDirectory, bool recursive, bool overwrite)
    : m_targetDirectory(targetDirectory), m_recursive(recursive), m_overwrite(overwrite) {
    identify(m_targetDirectory, m_rootDevice, m_rootInode);
}

CopyDirList::CopyDirList(const InternationalString& targetDirectory, bool overwrite, std::uint64_t rootDevice,
                         std::uint64_t rootInode)
    : m_targetDirectory(targetDirectory), m_recursive(true), m_overwrite(overwrite), m_rootDevice(rootDevice),
      m_rootInode(rootInode) {}

void CopyDirList::addElement(const DirectoryEntry* pEntry, const char16_t* /*pDirectory*/) {
    if (pEntry->isSymbolicLink) {
        return;
    }
    const InternationalString source = getDirectoryPath() + pEntry->name;
    const InternationalString target = FileMethods::composePath(m_targetDirectory.c_str(), pEntry->name.c_str(), nullptr);
    if (!pEntry->isDirectory) {
        const int error = copyRegularFile(source, target, m_overwrite);
        if (error != 0) {
            ORV_THROW(CopyFileException(source.c_str(), target.c_str(), static_cast<std::uint32_t>(error)));
        }
        return;
    }
    if (!m_recursive || pEntry->name == u"." || pEntry->name == u"..") {
        return;
    }
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    if (identify(source, device, inode) && device == m_rootDevice && inode == m_rootInode) {
        return;  // the copy's own target, inside the source
    }
    if (!FileMethods::ensureDirectoryExists(target.c_str())) {
        ORV_THROW(CreateDirException(target.c_str(), static_cast<std::uint32_t>(errno)));
    }
    CopyDirList subdirectory(target, m_overwrite, m_rootDevice, m_rootInode);
    subdirectory.readDirectory(source.c_str());
}
