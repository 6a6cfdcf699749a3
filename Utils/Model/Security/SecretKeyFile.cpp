#include "Utils/Model/Security/SecretKeyFile.h"

#include "Platform/Posix/AtomicFile.h"
#include "Platform/Posix/FileOpen.h"
#include "Platform/Posix/FileStatus.h"
#include "Platform/Posix/FileSystem.h"
#include "Platform/Posix/ReadAll.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Security/PasswordDigest.h"

#include <sodium.h>

#include <algorithm>
#include <cerrno>

namespace {

using orv::posix::FileStatus;

const std::shared_ptr<VLogger>& logger() {
    static const std::shared_ptr<VLogger> instance = VLogger::getLogger(u"UserManager");
    return instance;
}

constexpr std::uint32_t kGroupAndOthers = 077;
constexpr std::uint32_t kWriteForGroupAndOthers = 022;

// Writes the key to a private temporary file in the same folder and gives it its name
// only when complete: a crash never leaves a short key behind, and a key file that
// appeared meanwhile is never replaced.
enum class CreateResult { Created, AlreadyExists, Failed };

CreateResult createKeyFile(const std::string& path, const SecretKeyFile::Key& key) {
    // Owner-only from before the first byte, whatever the umask: there is no moment in
    // which others may open it.
    orv::posix::AtomicFile file(path, {0600, orv::posix::AtomicFile::Publish::noReplace});
    if (!file.isOpen()) {
        logger()->logVARGS(VLogger::Error, u"SecretKeyFile::loadOrCreate", __LINE__,
                           u"Unable to create account key file (errno %d).", file.error());
        return CreateResult::Failed;
    }
    if (file.write(key.data(), key.size()) && file.commit()) {
        return CreateResult::Created;
    }
    if (file.error() == EEXIST) {
        return CreateResult::AlreadyExists;
    }
    logger()->logVARGS(VLogger::Error, u"SecretKeyFile::loadOrCreate", __LINE__,
                       u"Unable to write account key file (errno %d).", file.error());
    return CreateResult::Failed;
}

}  // namespace

bool SecretKeyFile::exists() const { return FileStatus::ofLink(m_path.toUtf8()).has_value(); }

std::optional<SecretKeyFile::Key> SecretKeyFile::load() const {
    // A pipe put in the key's place must not hang the start-up in open(); a link in its
    // place is not followed.
    const orv::posix::FileDescriptor fd = orv::posix::openForReading(m_path.toUtf8(), orv::posix::Links::refuse);
    if (!fd.valid()) {
        return std::nullopt;
    }
    // Every check is made on the open descriptor, so the file judged is the file read.
    const std::optional<FileStatus> status = FileStatus::ofDescriptor(fd.get());
    if (!status || !status->isRegular() || status->size() != keyBytes) {
        logger()->logImmutable(VLogger::Warn, u"SecretKeyFile::load", __LINE__, u"Account key file is not valid.");
        return std::nullopt;
    }
    if ((status->permissions() & kGroupAndOthers) != 0 || !status->isOwnedByEffectiveUser()) {
        logger()->logImmutable(VLogger::Warn, u"SecretKeyFile::load", __LINE__,
                               u"Account key file is accessible to other users; it is not used.");
        return std::nullopt;
    }
    orv::posix::ReadResult read = orv::posix::readAll(fd.get(), keyBytes);
    if (!read.ok() || read.bytes.size() != keyBytes) {
        sodium_memzero(read.bytes.data(), read.bytes.size());
        return std::nullopt;
    }
    Key key{};
    std::copy(read.bytes.begin(), read.bytes.end(), key.begin());
    sodium_memzero(read.bytes.data(), read.bytes.size());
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
        if (!level.empty() && !orv::posix::makeDirectory(level, 0755) && errno != EEXIST) {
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
    const orv::posix::FileDescriptor fd = orv::posix::openFolder(path);
    const std::optional<FileStatus> status = fd.valid() ? FileStatus::ofDescriptor(fd.get()) : std::nullopt;
    if (!status || !status->isDirectory()) {
        return false;
    }
    if ((status->permissions() & kWriteForGroupAndOthers) == 0) {
        return true;
    }
    // Changed through the descriptor: the folder checked is the folder changed.
    if (status->isOwnedByEffectiveUser() &&
        orv::posix::changePermissionsOf(fd.get(), status->permissions() & ~kWriteForGroupAndOthers)) {
        return true;
    }
    logger()->logImmutable(VLogger::Warn, u"SecretKeyFile::restrictFolder", __LINE__,
                           u"The accounts folder is writable by other users.");
    return false;
}
