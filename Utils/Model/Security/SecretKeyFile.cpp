#include "Utils/Model/Security/SecretKeyFile.h"

#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Security/PasswordDigest.h"

#include <sodium.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::shared_ptr<VLogger>& logger() {
    static const std::shared_ptr<VLogger> instance = VLogger::getLogger(u"UserManager");
    return instance;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

}  // namespace

bool SecretKeyFile::exists() const {
    struct stat info {};
    return ::lstat(m_path.toUtf8().c_str(), &info) == 0;
}

std::optional<SecretKeyFile::Key> SecretKeyFile::load() const {
    FileDescriptor fd(::open(m_path.toUtf8().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size != static_cast<off_t>(keyBytes)) {
        logger()->logImmutable(VLogger::Warn, u"SecretKeyFile::load", __LINE__, u"Account key file is not valid.");
        return std::nullopt;
    }
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 || info.st_uid != ::geteuid()) {
        logger()->logImmutable(VLogger::Warn, u"SecretKeyFile::load", __LINE__,
                               u"Account key file is accessible to other users; it is not used.");
        return std::nullopt;
    }
    Key key{};
    std::size_t done = 0;
    while (done < keyBytes) {
        const ssize_t n = ::read(fd.get(), key.data() + done, keyBytes - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return std::nullopt;
        }
        done += static_cast<std::size_t>(n);
    }
    return key;
}

std::optional<SecretKeyFile::Key> SecretKeyFile::loadOrCreate() const {
    if (exists()) {
        return load();
    }
    PasswordDigest::ensureSodium();
    Key key{};
    randombytes_buf(key.data(), key.size());
    const std::string path = m_path.toUtf8();
    // O_EXCL: never reuse a file someone else placed meanwhile.
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0) {
        logger()->logVARGS(VLogger::Error, u"SecretKeyFile::loadOrCreate", __LINE__,
                           u"Unable to create account key file (errno %d).", errno);
        return std::nullopt;
    }
    std::size_t done = 0;
    while (done < keyBytes) {
        const ssize_t n = ::write(fd.get(), key.data() + done, keyBytes - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ::unlink(path.c_str());
            return std::nullopt;
        }
        done += static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd.get()) == 0;
    if (!synced || ::close(fd.release()) != 0) {
        ::unlink(path.c_str());
        return std::nullopt;
    }
    return key;
}

bool SecretKeyFile::restrictFolder(const InternationalString& folder) {
    const std::string path = folder.toUtf8();
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return false;
    }
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) == 0) {
        return true;
    }
    if (info.st_uid == ::geteuid() && ::chmod(path.c_str(), info.st_mode & ~(S_IWGRP | S_IWOTH) & 07777) == 0) {
        return true;
    }
    logger()->logImmutable(VLogger::Warn, u"SecretKeyFile::restrictFolder", __LINE__,
                           u"The accounts folder is writable by other users.");
    return false;
}
