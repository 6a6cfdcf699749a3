#include "Platform/Posix/AtomicFile.h"

#include "Platform/Posix/AtomicFileTemporary.h"
#include "Platform/Posix/FdIo.h"
#include "Platform/Posix/FileCallInterceptor.h"
#include "Platform/Posix/FileStatus.h"
#include "Platform/Posix/FileSystem.h"
#include "Platform/Posix/ReadAll.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace orv::posix {

namespace {

constexpr std::uint32_t kFallbackUmask = 022;

std::uint32_t readProcessUmask() {
    const ReadResult status = readFile("/proc/self/status", 64 * 1024);
    if (!status.ok()) {
        return kFallbackUmask;
    }
    const std::string_view text(reinterpret_cast<const char*>(status.bytes.data()), status.bytes.size());
    constexpr std::string_view key = "\nUmask:";
    const std::size_t at = text.find(key);
    if (at == std::string_view::npos) {
        return kFallbackUmask;
    }
    std::size_t i = at + key.size();
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    std::uint32_t mask = 0;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '7' && digits < 4; ++i, ++digits) {
        mask = mask * 8 + static_cast<std::uint32_t>(text[i] - '0');
    }
    return digits > 0 ? (mask & 0777) : kFallbackUmask;
}

}  // namespace

std::uint32_t processUmask() {
    static const std::uint32_t mask = readProcessUmask();
    return mask;
}

std::uint32_t defaultFilePermissions() { return 0666 & ~processUmask(); }

AtomicFile::AtomicFile(std::string target, const Options& options)
    : m_target(std::move(target)), m_publish(options.publish) {
    if (m_target.empty()) {
        m_error = ENOENT;
        return;
    }
    const FolderAndName parts = splitFolderAndName(m_target);
    if (parts.name.empty()) {
        m_error = EISDIR;  // "folder/" names no file
        return;
    }
    m_folder = FolderHandle::open(parts.folder);
    if (!m_folder.isOpen()) {
        m_error = errno;
        return;
    }
    open(parts.name, options);
}

AtomicFile::AtomicFile(const FolderHandle& folder, const std::string& name, const Options& options)
    : m_target(folder.pathOf(name)), m_folder(folder.duplicate()), m_publish(options.publish) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        m_error = EINVAL;  // a name in the folder, not a path
        return;
    }
    if (!m_folder.isOpen()) {
        m_error = folder.isOpen() ? errno : EBADF;
        return;
    }
    open(name, options);
}

void AtomicFile::open(const std::string& name, const Options& options) {
    m_name = name;
    // A replaced file keeps its permissions (those of what a link at the name leads to, as
    // the save replaces the link); a new name gets the default.
    std::uint32_t permissions = defaultFilePermissions();
    if (options.permissions) {
        permissions = *options.permissions;
    } else if (const std::optional<FileStatus> existing = m_folder.statusOf(m_name, Links::follow)) {
        permissions = existing->permissions();
    }
    static_cast<void>(removeStaleTemporaries(m_folder, m_name));
    if (const int refused = interceptFileCall(FileCall::createTemporary, m_target)) {
        m_error = refused;
        return;
    }
    AtomicFileTemporary temporary = createAtomicFileTemporary(m_folder, m_name);
    if (!temporary.fd.valid()) {
        m_error = errno;
        return;
    }
    m_fd = std::move(temporary.fd);
    m_tempName = std::move(temporary.name);
    m_liveMark = FileDescriptor(::fcntl(m_fd.get(), F_DUPFD_CLOEXEC, 0));
    if (!m_liveMark.valid()) {
        fail(errno);
        return;
    }
    // Where the file system keeps no permissions (FAT, say) this may fail: the file then
    // stays owner-only, which is never wider than asked, and the save goes on.
    static_cast<void>(changePermissionsOf(m_fd.get(), permissions));
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::fail(int error) noexcept {
    if (m_error == 0) {
        m_error = error != 0 ? error : EIO;  // EIO when the system wrote nothing without saying why
    }
}

bool AtomicFile::write(const void* data, std::size_t size) {
    if (!isOpen()) {
        return false;
    }
    if (const int refused = interceptFileCall(FileCall::write, m_target)) {
        fail(refused);
        return false;
    }
    errno = 0;
    if (!writeAll(m_fd.get(), data, size)) {
        fail(errno);
        return false;
    }
    return true;
}

bool AtomicFile::seekTo(std::uint64_t offset) {
    if (!isOpen()) {
        return false;
    }
    if (::lseek(m_fd.get(), static_cast<off_t>(offset), SEEK_SET) < 0) {
        fail(errno);
        return false;
    }
    return true;
}

bool AtomicFile::commit() {
    if (isOpen()) {
        if (!syncFile()) {
            fail(errno);
        }
        // Closed in any case; a failed close (a late write error) fails the save. The lock
        // stays with m_liveMark until the file has its new name.
        const int closeRefused = interceptFileCall(FileCall::closeFile, m_target);
        if (!m_fd.close() || closeRefused != 0) {
            fail(closeRefused != 0 ? closeRefused : errno);
        }
        if (m_error == 0) {
            publish();
        }
    } else {
        fail(EBADF);  // committed before, or never opened (then the first error stays)
    }
    if (m_error != 0) {
        discard();
        return false;
    }
    static_cast<void>(m_liveMark.close());
    return true;
}

FileDescriptor AtomicFile::commitAndKeepOpen() {
    if (!isOpen()) {
        fail(EBADF);
    } else if (!syncFile()) {
        fail(errno);
    } else {
        publish();
    }
    if (m_error != 0) {
        discard();
        return FileDescriptor();
    }
    static_cast<void>(m_liveMark.close());
    return std::move(m_fd);
}

bool AtomicFile::syncFile() {
    if (interceptFileCall(FileCall::syncFile, m_target) != 0) {
        return false;
    }
    return ::fsync(m_fd.get()) == 0;
}

bool AtomicFile::publish() {
    bool published = false;
    if (m_publish == Publish::replace) {
        published = m_folder.renameReplacing(m_tempName, m_name);
    } else {
        published = m_folder.renameNoReplace(m_tempName, m_name);
        if (!published && (errno == EINVAL || errno == ENOSYS)) {
            // A file system that cannot rename without replacing: a second name is never
            // replacing either, and the temporary name goes once the file has its own.
            published = m_folder.addName(m_tempName, m_name);
            if (published) {
                static_cast<void>(m_folder.removeFile(m_tempName));
            }
        }
    }
    if (!published) {
        fail(errno);
        return false;
    }
    m_tempName.clear();
    // The file now holds its name; should syncing the folder fail, the save has still
    // happened (only its survival of a power cut is less certain), so it is not reported
    // as failed, which would tell the caller the old content is still there.
    static_cast<void>(m_folder.sync());
    return true;
}

void AtomicFile::discard() noexcept {
    // The name goes while the file is still locked, so no other writer mistakes it for a
    // stale one meanwhile.
    if (!m_tempName.empty()) {
        static_cast<void>(m_folder.removeFile(m_tempName));
        m_tempName.clear();
    }
    static_cast<void>(m_fd.close());
    static_cast<void>(m_liveMark.close());
}

}  // namespace orv::posix
