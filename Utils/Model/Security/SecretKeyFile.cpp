#include "Utils/Model/Security/SecretKeyFile.h"

#include "Platform/Posix/FdIo.h"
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

// Removes a temporary file unless it was handed over.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : m_path(std::move(path)) {}
    ~TemporaryFile() {
        if (!m_path.empty()) {
            ::unlink(m_path.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

void syncFolder(const std::string& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) {
        (void)::fsync(fd.get());
    }
}

// Writes the key to a private temporary file in the same folder and links it to its
// name only when complete: a crash never leaves a short key behind, and link() never
// replaces a key file that appeared meanwhile.
enum class CreateResult { Created, AlreadyExists, Failed };

CreateResult createKeyFile(const std::string& path, const SecretKeyFile::Key& key) {
    std::string pattern = path + ".XXXXXX";
    // mkstemp creates the file 0600 whatever the umask: there is no moment in which
    // others may open it.
    FileDescriptor fd(::mkstemp(pattern.data()));
    if (fd.get() < 0) {
        logger()->logVARGS(VLogger::Error, u"SecretKeyFile::loadOrCreate", __LINE__,
                           u"Unable to create account key file (errno %d).", errno);
        return CreateResult::Failed;
    }
    const TemporaryFile temporary(pattern);
    if (!orv::posix::writeAll(fd.get(), key.data(), key.size()) || ::fsync(fd.get()) != 0 ||
        ::close(fd.release()) != 0) {
        logger()->logVARGS(VLogger::Error, u"SecretKeyFile::loadOrCreate", __LINE__,
                           u"Unable to write account key file (errno %d).", errno);
        return CreateResult::Failed;
    }
    if (::link(temporary.path().c_str(), path.c_str()) != 0) {
        if (errno == EEXIST) {
            return CreateResult::AlreadyExists;
        }
        logger()->logVARGS(VLogger::Error, u"SecretKeyFile::loadOrCreate", __LINE__,
                           u"Unable to create account key file (errno %d).", errno);
        return CreateResult::Failed;
    }
    syncFolder(folderOf(path));
    return CreateResult::Created;
}

}  // namespace

bool SecretKeyFile::exists() const {
    struct stat info {};
    return ::lstat(m_path.toUtf8().c_str(), &info) == 0;
}

std::optional<SecretKeyFile::Key> SecretKeyFile::load() const {
    // O_NONBLOCK: a pipe put in the key's place must not hang the start-up in open().
    FileDescriptor fd(::open(m_path.toUtf8().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        return std::nullopt;
    }
    // Every check is made on the open descriptor, so the file judged is the file read.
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
            wipe(key);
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
    switch (createKeyFile(m_path.toUtf8(), key)) {
        case CreateResult::Created:
            return key;
        case CreateResult::AlreadyExists:
            // Another writer won the race: its key is the one in use.
            wipe(key);
            return load();
        case CreateResult::Failed:
            break;
    }
    wipe(key);
    return std::nullopt;
}

void SecretKeyFile::wipe(Key& key) { sodium_memzero(key.data(), key.size()); }

bool SecretKeyFile::createPrivateFolder(const InternationalString& folder) {
    const std::string path = folder.toUtf8();
    if (path.empty()) {
        return false;
    }
    // Each missing level is made without write permission for others (whatever the
    // umask), so no other user can place files in it before it is restricted.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string level = slash == std::string::npos ? path : path.substr(0, slash);
        if (!level.empty() && ::mkdir(level.c_str(), 0755) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    return restrictFolder(folder);
}

bool SecretKeyFile::restrictFolder(const InternationalString& folder) {
    const std::string path = folder.toUtf8();
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return false;
    }
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) == 0) {
        return true;
    }
    // fchmod on the descriptor: the folder checked is the folder changed.
    if (info.st_uid == ::geteuid() && ::fchmod(fd.get(), info.st_mode & ~(S_IWGRP | S_IWOTH) & 07777) == 0) {
        return true;
    }
    logger()->logImmutable(VLogger::Warn, u"SecretKeyFile::restrictFolder", __LINE__,
                           u"The accounts folder is writable by other users.");
    return false;
}
