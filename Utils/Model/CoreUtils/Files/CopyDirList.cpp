#include "Utils/Model/CoreUtils/Files/CopyDirList.h"

#include "Platform/Posix/AtomicFile.h"
#include "Platform/Posix/FileOpen.h"
#include "Platform/Posix/FileStatus.h"
#include "Platform/Posix/ReadAll.h"
#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/CoreUtils/FileException.h"
#include "Utils/Model/CoreUtils/Files/FileMethods.h"
#include "Utils/Model/CoreUtils/Files/NativePath.h"

#include <cerrno>
#include <optional>

namespace {

using orv::posix::AtomicFile;
using orv::posix::FileStatus;
using orv::posix::FolderHandle;

// New subdirectories get 0777 less the umask, as FileMethods::ensureDirectoryExists gives.
constexpr std::uint32_t kNewFolderPermissions = 0777;

}  // namespace

int copyRegularFile(const InternationalString& source, const FolderHandle& targetFolder, const std::string& targetName,
                    bool overwrite) {
    // A pipe found in place of a file is refused, not waited on; a link is not followed.
    const orv::posix::FileDescriptor input = orv::posix::openForReading(toNativePath(source), orv::posix::Links::refuse);
    if (!input.valid()) {
        return errno;
    }
    const std::optional<FileStatus> sourceStatus = FileStatus::ofDescriptor(input.get());
    if (!sourceStatus) {
        return errno;
    }
    if (!sourceStatus->isRegular()) {
        return EINVAL;
    }
    if (!overwrite && targetFolder.statusOf(targetName, orv::posix::Links::refuse)) {
        return EEXIST;
    }
    // The copy has the source's permissions from its first byte on; without overwrite, a
    // file that appears at the target meanwhile is not replaced either.
    AtomicFile::Options options;
    options.permissions = sourceStatus->permissions() & 0777;
    options.publish = overwrite ? AtomicFile::Publish::replace : AtomicFile::Publish::noReplace;
    AtomicFile writer(targetFolder, targetName, options);
    const int readError = orv::posix::readPieces(input.get(), [&writer](const std::uint8_t* bytes, std::size_t count) {
        return writer.write(bytes, count);
    });
    if (readError == ECANCELED) {
        return writer.error();
    }
    if (readError != 0) {
        return readError;
    }
    return writer.commit() ? 0 : writer.error();
}

int copyRegularFile(const InternationalString& source, const InternationalString& target, bool overwrite) {
    // The folders of the path are the caller's, links among them included.
    const orv::posix::FolderAndName parts = orv::posix::splitFolderAndName(toNativePath(target));
    if (parts.name.empty()) {
        return EISDIR;
    }
    const FolderHandle folder = FolderHandle::open(parts.folder);
    if (!folder.isOpen()) {
        return errno;
    }
    return copyRegularFile(source, folder, parts.name, overwrite);
}

CopyDirList::CopyDirList(const InternationalString& targetDirectory, bool recursive, bool overwrite)
    : m_target(FolderHandle::open(toNativePath(targetDirectory))), m_targetDirectory(targetDirectory),
      m_recursive(recursive), m_overwrite(overwrite) {
    const std::optional<FileStatus> root =
        m_target.isOpen() ? FileStatus::ofDescriptor(m_target.descriptor()) : std::nullopt;
    if (!root) {
        const int error = errno;
        ORV_THROW(CreateDirException(targetDirectory.c_str(), static_cast<std::uint32_t>(error)));
    }
    m_rootDevice = root->device();
    m_rootInode = root->inode();
}

CopyDirList::CopyDirList(FolderHandle target, const InternationalString& targetDirectory, bool overwrite,
                         std::uint64_t rootDevice, std::uint64_t rootInode)
    : m_target(std::move(target)), m_targetDirectory(targetDirectory), m_recursive(true), m_overwrite(overwrite),
      m_rootDevice(rootDevice), m_rootInode(rootInode) {}

void CopyDirList::addElement(const DirectoryEntry* pEntry, const char16_t* /*pDirectory*/) {
    if (pEntry->isSymbolicLink) {
        return;
    }
    const InternationalString source = getDirectoryPath() + pEntry->name;
    const InternationalString target = FileMethods::composePath(m_targetDirectory.c_str(), pEntry->name.c_str(), nullptr);
    const std::string targetName = toNativePath(pEntry->name);
    if (!pEntry->isDirectory) {
        const int error = copyRegularFile(source, m_target, targetName, m_overwrite);
        if (error != 0) {
            ORV_THROW(CopyFileException(source.c_str(), target.c_str(), static_cast<std::uint32_t>(error)));
        }
        return;
    }
    if (!m_recursive || pEntry->name == u"." || pEntry->name == u"..") {
        return;
    }
    const std::optional<FileStatus> sourceStatus = FileStatus::of(toNativePath(source));
    if (sourceStatus && sourceStatus->device() == m_rootDevice && sourceStatus->inode() == m_rootInode) {
        return;  // the copy's own target, inside the source
    }
    FolderHandle subfolder = m_target.openSubfolder(targetName, kNewFolderPermissions);
    if (!subfolder.isOpen()) {
        const int error = errno;
        ORV_THROW(CreateDirException(target.c_str(), static_cast<std::uint32_t>(error)));
    }
    CopyDirList subdirectory(std::move(subfolder), target, m_overwrite, m_rootDevice, m_rootInode);
    subdirectory.readDirectory(source.c_str());
}
