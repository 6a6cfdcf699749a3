#include "Utils/Model/SStorage/CompoundFile.h"

#include "Utils/Model/SStorage/CfbEntry.h"
#include "Utils/Model/SStorage/CfbReader.h"
#include "Utils/Model/SStorage/CfbWriter.h"
#include "Platform/Posix/FdIo.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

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
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        return errno == EWOULDBLOCK ? STG_E_SHAREVIOLATION : resultFromErrno(errno);
    }
    return S_OK;
}

HRESULT readAll(int fd, std::vector<std::uint8_t>& bytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return STG_E_READFAULT;
    }
    if (!S_ISREG(info.st_mode)) {
        return STG_E_ACCESSDENIED;
    }
    // The whole file is held in memory; a stream counts its bytes in 32 bits.
    if (info.st_size > std::numeric_limits<std::int32_t>::max()) {
        return STG_E_DOCFILETOOLARGE;
    }
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return STG_E_READFAULT;
        }
        done += static_cast<std::size_t>(n);
    }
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
    if (succeeded(readTree(m_fd, saved))) {
        m_root = std::move(saved);
    }
}

CompoundFile::CompoundFile(std::string path, int lockedFd, bool readOnly, std::unique_ptr<CfbEntry> root)
    : m_path(std::move(path)), m_fd(lockedFd), m_readOnly(readOnly), m_root(std::move(root)) {}

CompoundFile::~CompoundFile() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

HRESULT CompoundFile::writeTemporary(const std::string& path, const CfbEntry& root, int& fd,
                                     std::string& tempPath) {
    // A name of our own with O_EXCL rather than mkstemp: the new file gets the usual
    // permissions (0666 under the umask) instead of mkstemp's 0600.
    std::random_device random;
    for (int attempt = 0;; ++attempt) {
        tempPath = path + ".tmp" + std::to_string(random() % 1000000000U);
        fd = ::open(tempPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST || attempt == 100) {
            break;
        }
    }
    if (fd < 0) {
        // A missing folder is a missing path, not a missing file.
        return errno == ENOENT ? STG_E_PATHNOTFOUND : resultFromErrno(errno);
    }
    // A replaced file keeps its permissions.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) {
        static_cast<void>(::fchmod(fd, existing.st_mode & 07777));
    }
    HRESULT result = lockExclusively(fd);
    if (succeeded(result)) {
        const std::vector<std::uint8_t> bytes = Cfb::writeCompoundFile(root);
        errno = 0;
        if (!orv::posix::writeAll(fd, bytes.data(), bytes.size())) {
            // A write that stops without an error code has run out of room.
            result = errno == 0 ? STG_E_MEDIUMFULL : resultFromErrno(errno);
        }
    }
    if (succeeded(result) && ::fsync(fd) != 0) {
        result = resultFromErrno(errno);
    }
    if (failed(result)) {
        ::close(fd);
        ::unlink(tempPath.c_str());
        fd = -1;
    }
    return result;
}

HRESULT CompoundFile::create(const std::string& path, CreateMode mode, std::unique_ptr<CompoundFile>& out) {
    out.reset();
    if (mode == CreateMode::replace) {
        // Refuse to replace a file that someone holds open.
        const int existing = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (existing >= 0) {
            const HRESULT locked = lockExclusively(existing);
            ::close(existing);
            if (failed(locked)) {
                return locked;
            }
        }
    }
    auto root = makeEmptyRoot();
    int fd = -1;
    std::string tempPath;
    HRESULT result = writeTemporary(path, *root, fd, tempPath);
    if (failed(result)) {
        return result;
    }
    if (mode == CreateMode::failIfExists) {
        // link() fails when the target exists, so the check and the creation are one step.
        if (::link(tempPath.c_str(), path.c_str()) != 0) {
            result = resultFromErrno(errno);
        }
        ::unlink(tempPath.c_str());
    } else if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        result = resultFromErrno(errno);
        ::unlink(tempPath.c_str());
    }
    if (failed(result)) {
        ::close(fd);
        return result;
    }
    out.reset(new CompoundFile(path, fd, false, std::move(root)));
    return S_OK;
}

HRESULT CompoundFile::open(const std::string& path, bool readOnly, std::unique_ptr<CompoundFile>& out) {
    out.reset();
    if (!readOnly) {
        // Writing means replacing the file, which needs both the file and its folder:
        // without either, the caller is told at once and may open the file read-only.
        if (::access(path.c_str(), W_OK) != 0 && errno != ENOENT) {
            return resultFromErrno(errno);
        }
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        if (::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0 && errno != ENOENT) {
            return resultFromErrno(errno);
        }
    }
    const int fd = ::open(path.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) {
        return resultFromErrno(errno);
    }
    HRESULT result = lockExclusively(fd);
    std::unique_ptr<CfbEntry> root;
    if (succeeded(result)) {
        result = readTree(fd, root);
    }
    if (failed(result)) {
        ::close(fd);
        return result;
    }
    out.reset(new CompoundFile(path, fd, readOnly, std::move(root)));
    return S_OK;
}

HRESULT CompoundFile::save() {
    if (m_readOnly) {
        return STG_E_ACCESSDENIED;
    }
    int fd = -1;
    std::string tempPath;
    HRESULT result = writeTemporary(m_path, *m_root, fd, tempPath);
    if (succeeded(result) && ::rename(tempPath.c_str(), m_path.c_str()) != 0) {
        result = resultFromErrno(errno);
        ::unlink(tempPath.c_str());
        ::close(fd);
    }
    if (failed(result)) {
        takeBackUnsavedChange();
        return result;
    }
    // The new file is already locked; the old one goes.
    ::close(m_fd);
    m_fd = fd;
    return S_OK;
}
