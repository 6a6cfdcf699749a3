#include "Utils/Model/Lists/Files/CopyDirList.h"

#include "Platform/Posix/FileStatus.h"
#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/CoreUtils/FileException.h"
#include "Utils/Model/CoreUtils/Files/FileMethods.h"
#include "Utils/Model/CoreUtils/Files/NativePath.h"
#include "Utils/Model/CoreUtils/Files/RegularFileCopy.h"

#include <cerrno>
#include <optional>
#include <utility>

namespace {

using orv::posix::FileStatus;
using orv::posix::FolderHandle;

// New subdirectories get 0777 less the umask, as FileMethods::ensureDirectoryExists gives.
constexpr std::uint32_t kNewFolderPermissions = 0777;

}  // namespace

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
