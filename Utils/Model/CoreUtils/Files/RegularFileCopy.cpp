#include "Utils/Model/CoreUtils/Files/RegularFileCopy.h"

#include "Platform/Posix/AtomicFile.h"
#include "Platform/Posix/FileOpen.h"
#include "Platform/Posix/FileStatus.h"
#include "Platform/Posix/ReadAll.h"
#include "Utils/Model/CoreUtils/Files/NativePath.h"

#include <cerrno>
#include <optional>

using orv::posix::AtomicFile;
using orv::posix::FileStatus;
using orv::posix::FolderHandle;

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
