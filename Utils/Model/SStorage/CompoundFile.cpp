#include "Utils/Model/SStorage/CompoundFile.h"

#include "Utils/Model/SStorage/CfbEntry.h"
#include "Utils/Model/SStorage/CfbReader.h"
#include "Utils/Model/SStorage/CfbWriter.h"
#include "Platform/Posix/FileLock.h"
#include "Platform/Posix/FileOpen.h"
#include "Platform/Posix/FileStatus.h"
#include "Platform/Posix/FileSystem.h"
#include "Platform/Posix/ReadAll.h"

#include <cerrno>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using orv::posix::AtomicFile;
using orv::posix::FileDescriptor;

HRESULT resultFromErrno(int error) {
    switch (error) {
        case ENOENT:
            return STG_E_FILENOTFOUND;
        case ENOTDIR:
            return STG_E_PATHNOTFOUND;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return STG_E_ACCESSDENIED;
        case EEXIST:
            return STG_E_FILEALREADYEXISTS;
        case ENOSPC:
        case EDQUOT:
            return STG_E_MEDIUMFULL;
        case ENOMEM:
            return STG_E_INSUFFICIENTMEMORY;
        case EWOULDBLOCK:
            return STG_E_SHAREVIOLATION;
        default:
            return STG_E_WRITEFAULT;
    }
}

// Takes the exclusive lock without waiting: another holder means a sharing violation.
HRESULT lockExclusively(int fd) {
    if (!orv::posix::tryLockExclusively(fd)) {
        return errno == EWOULDBLOCK ? STG_E_SHAREVIOLATION : resultFromErrno(errno);
    }
    return S_OK;
}

// The whole file is held in memory; a stream counts its bytes in 32 bits.
constexpr std::size_t kLargestFile = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());

HRESULT readAll(int fd, std::vector<std::uint8_t>& bytes) {
    const std::optional<orv::posix::FileStatus> status = orv::posix::FileStatus::ofDescriptor(fd);
    if (!status) {
        return STG_E_READFAULT;
    }
    if (!status->isRegular()) {
        return STG_E_ACCESSDENIED;
    }
    orv::posix::ReadResult read = orv::posix::readAll(fd, kLargestFile);
    if (!read.ok()) {
        return read.error == EFBIG ? STG_E_DOCFILETOOLARGE : STG_E_READFAULT;
    }
    bytes = std::move(read.bytes);
    return S_OK;
}

std::unique_ptr<CfbEntry> makeEmptyRoot() {
    return std::make_unique<CfbEntry>(CfbEntry::Type::root, u"Root Entry");
}

}  // namespace

HRESULT CompoundFile::readTree(int fd, std::unique_ptr<CfbEntry>& root) {
    std::vector<std::uint8_t> bytes;
    const HRESULT result = readAll(fd, bytes);
    return failed(result) ? result : Cfb::readCompoundFile(std::move(bytes), root);
}

void CompoundFile::takeBackUnsavedChange() {
    // The failed save left the file as it was: what it holds is the state before the
    // change, so the tree is read again from it. Should even that fail, the changed tree
    // stays, which a later save may still bring to disk.
    std::unique_ptr<CfbEntry> saved;
    if (succeeded(readTree(m_fd.get(), saved))) {
        m_root = std::move(saved);
    }
}

CompoundFile::CompoundFile(std::string path, FileDescriptor lockedFd, bool readOnly, std::unique_ptr<CfbEntry> root)
    : m_path(std::move(path)), m_fd(std::move(lockedFd)), m_readOnly(readOnly), m_root(std::move(root)) {}

CompoundFile::~CompoundFile() = default;

HRESULT CompoundFile::writeLocked(const std::string& path, const CfbEntry& root, AtomicFile::Publish publish,
                                  FileDescriptor& lockedFd) {
    // A replaced file keeps its permissions; a new one gets the usual 0666 under the umask.
    AtomicFile file(path, {std::nullopt, publish});
    if (!file.isOpen()) {
        // A missing folder is a missing path, not a missing file.
        return file.error() == ENOENT ? STG_E_PATHNOTFOUND : resultFromErrno(file.error());
    }
    const HRESULT locked = lockExclusively(file.descriptor());
    if (failed(locked)) {
        return locked;
    }
    const std::vector<std::uint8_t> bytes = Cfb::writeCompoundFile(root);
    if (!file.write(bytes.data(), bytes.size())) {
        return resultFromErrno(file.error());
    }
    lockedFd = file.commitAndKeepOpen();
    return lockedFd.valid() ? S_OK : resultFromErrno(file.error());
}

HRESULT CompoundFile::create(const std::string& path, CreateMode mode, std::unique_ptr<CompoundFile>& out) {
    out.reset();
    if (mode == CreateMode::replace) {
        // Refuse to replace a file that someone holds open.
        const FileDescriptor existing = orv::posix::openForReading(path);
        if (existing.valid()) {
            const HRESULT locked = lockExclusively(existing.get());
            if (failed(locked)) {
                return locked;
            }
        }
    }
    auto root = makeEmptyRoot();
    FileDescriptor fd;
    // Without replacing, the check that the name is free and the creation are one step.
    const HRESULT result = writeLocked(
        path, *root, mode == CreateMode::failIfExists ? AtomicFile::Publish::noReplace : AtomicFile::Publish::replace, fd);
    if (failed(result)) {
        return result;
    }
    out.reset(new CompoundFile(path, std::move(fd), false, std::move(root)));
    return S_OK;
}

HRESULT CompoundFile::open(const std::string& path, bool readOnly, std::unique_ptr<CompoundFile>& out) {
    out.reset();
    if (!readOnly) {
        // Writing means replacing the file, which needs both the file and its folder:
        // without either, the caller is told at once and may open the file read-only.
        if (!orv::posix::mayWrite(path) && errno != ENOENT) {
            return resultFromErrno(errno);
        }
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        if (!orv::posix::mayWrite(folder.empty() ? std::string(".") : folder.string()) && errno != ENOENT) {
            return resultFromErrno(errno);
        }
    }
    FileDescriptor fd = readOnly ? orv::posix::openForReading(path) : orv::posix::openForUpdate(path);
    if (!fd.valid()) {
        return resultFromErrno(errno);
    }
    HRESULT result = lockExclusively(fd.get());
    std::unique_ptr<CfbEntry> root;
    if (succeeded(result)) {
        result = readTree(fd.get(), root);
    }
    if (failed(result)) {
        return result;
    }
    out.reset(new CompoundFile(path, std::move(fd), readOnly, std::move(root)));
    return S_OK;
}

HRESULT CompoundFile::save() {
    if (m_readOnly) {
        return STG_E_ACCESSDENIED;
    }
    FileDescriptor fd;
    const HRESULT result = writeLocked(m_path, *m_root, AtomicFile::Publish::replace, fd);
    if (failed(result)) {
        takeBackUnsavedChange();
        return result;
    }
    // The new file is already locked; the old one goes.
    m_fd = std::move(fd);
    return S_OK;
}
