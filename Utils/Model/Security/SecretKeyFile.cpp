#include "Utils/Model/Security/SecretKeyFile.h"

#include "Platform/Posix/AtomicFile.h"
#include "Platform/Posix/FileOpen.h"
#include "Platform/Posix/FileStatus.h"
#include "Platform/Posix/PrivateFolder.h"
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
    Key key = generate();
    switch (publish(key)) {
    case Publication::published:
        return key;
    case Publication::nameTaken:
        // Another writer won the race: its key is the one in use.
        wipe(key);
        return load();
    case Publication::failed:
        break;
    }
    wipe(key);
    return std::nullopt;
}

SecretKeyFile::Key SecretKeyFile::generate() {
    PasswordDigest::ensureSodium();
    Key key{};
    randombytes_buf(key.data(), key.size());
    return key;
}

SecretKeyFile::Publication SecretKeyFile::publish(const Key& key) const {
    // Owner-only from before the first byte, whatever the umask: there is no moment in
    // which others may open it; and a crash never leaves a short key behind.
    orv::posix::AtomicFile file(m_path.toUtf8(), {0600, orv::posix::AtomicFile::Publish::noReplace});
    if (!file.isOpen()) {
        logger()->logVARGS(VLogger::Error, u"SecretKeyFile::publish", __LINE__,
                           u"Unable to create account key file (errno %d).", file.error());
        return Publication::failed;
    }
    if (file.write(key.data(), key.size()) && file.commit()) {
        return Publication::published;
    }
    if (file.error() == EEXIST) {
        return Publication::nameTaken;
    }
    logger()->logVARGS(VLogger::Error, u"SecretKeyFile::publish", __LINE__,
                       u"Unable to write account key file (errno %d).", file.error());
    return Publication::failed;
}

void SecretKeyFile::wipe(Key& key) { sodium_memzero(key.data(), key.size()); }

bool SecretKeyFile::createPrivateFolder(const InternationalString& folder) {
    const std::string path = folder.toUtf8();
    if (orv::posix::makeFolderClosedToOthers(path)) {
        return true;
    }
    return restrictFolder(folder);  // reports a folder that was made but stays open to others
}

bool SecretKeyFile::restrictFolder(const InternationalString& folder) {
    const std::string path = folder.toUtf8();
    if (orv::posix::closeFolderToOthers(path)) {
        return true;
    }
    const std::optional<FileStatus> status = FileStatus::of(path);
    if (status && status->isDirectory()) {
        logger()->logImmutable(VLogger::Warn, u"SecretKeyFile::restrictFolder", __LINE__,
                               u"The accounts folder is writable by other users.");
    }
    return false;
}
