#include "Utils/Model/CoreUtils/Files/CopyDirList.h"

#include "Platform/Posix/FileOpen.h"
#include "Platform/Posix/FileStatus.h"
#include "Platform/Posix/ReadAll.h"
#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/CoreUtils/FileException.h"
#include "Utils/Model/CoreUtils/Files/FileMethods.h"
#include "Utils/Model/CoreUtils/Files/NativePath.h"
#include "Utils/Model/CoreUtils/Files/SafeFileWriter.h"

#include <cerrno>
#include <optional>

namespace {

using orv::posix::FileStatus;

bool identify(const InternationalString& path, std::uint64_t& device, std::uint64_t& inode) {
    const std::optional<FileStatus> status = FileStatus::of(toNativePath(path));
    if (!status) {
        return false;
    }
    device = status->device();
    inode = status->inode();
    return true;
}

}  // namespace

int copyRegularFile(const InternationalString& source, const InternationalString& target, bool overwrite) {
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
    if (!overwrite && FileStatus::ofLink(toNativePath(target))) {
        return EEXIST;
    }
    // The copy has the source's permissions from its first byte on; without overwrite, a
    // file that appears at the target meanwhile is not replaced either.
    SafeFileWriter::Options options;
    options.permissions = sourceStatus->permissions() & 0777;
    options.publish = overwrite ? orv::posix::AtomicFile::Publish::replace : orv::posix::AtomicFile::Publish::noReplace;
    SafeFileWriter writer(target, options);
    const int readError = orv::posix::readPieces(input.get(), [&writer](const std::uint8_t* bytes, std::size_t count) {
        return writer.write(std::string_view(reinterpret_cast<const char*>(bytes), count));
    });
    if (readError == ECANCELED) {
        return writer.getError();
    }
    if (readError != 0) {
        return readError;
    }
    return writer.commit() ? 0 : writer.getError();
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
