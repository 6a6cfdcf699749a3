#include "Platform/Posix/AtomicFile.h"

#include "Platform/Posix/FdIo.h"
#include "Platform/Posix/FileCallInterceptor.h"
#include "Platform/Posix/FileStatus.h"
#include "Platform/Posix/FileSystem.h"
#include "Platform/Posix/ReadAll.h"

#include <cerrno>
#include <cstdlib>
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

// The permissions of the file that a save replaces (followed through a symbolic link, as
// the save replaces the link); a new name gets the default.
std::uint32_t permissionsReplacing(const std::string& target) {
    const std::optional<FileStatus> existing = FileStatus::of(target);
    return existing ? existing->permissions() : defaultFilePermissions();
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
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
    const std::size_t slash = m_target.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (nameStart == m_target.size()) {
        m_error = EISDIR;  // "folder/" names no file
        return;
    }
    const std::uint32_t permissions = options.permissions ? *options.permissions : permissionsReplacing(m_target);
    std::string pattern = m_target.substr(0, nameStart) + "." + m_target.substr(nameStart) + ".XXXXXX";
    if (const int refused = interceptFileCall(FileCall::createTemporary, m_target)) {
        m_error = refused;
        return;
    }
    // mkostemp makes the file 0600 whatever the umask: no one else can open it before
    // its permissions are set, and those are set before its first byte.
    m_fd = FileDescriptor(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!m_fd.valid()) {
        m_error = errno;
        return;
    }
    m_tempPath = std::move(pattern);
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
        // Closed in any case; a failed close (a late write error) fails the save.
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
        published = renameReplacing(m_tempPath, m_target);
    } else {
        published = renameNoReplace(m_tempPath, m_target);
        if (!published && (errno == EINVAL || errno == ENOSYS)) {
            // A file system that cannot rename without replacing: link() never replaces
            // either, and the temporary name goes once the file has its own.
            published = ::link(m_tempPath.c_str(), m_target.c_str()) == 0;
            if (published) {
                static_cast<void>(removeFile(m_tempPath));
            }
        }
    }
    if (!published) {
        fail(errno);
        return false;
    }
    m_tempPath.clear();
    // The file now holds its name; should syncing the folder fail, the save has still
    // happened (only its survival of a power cut is less certain), so it is not reported
    // as failed, which would tell the caller the old content is still there.
    static_cast<void>(syncFolder(folderOf(m_target)));
    return true;
}

void AtomicFile::discard() noexcept {
    static_cast<void>(m_fd.close());
    if (!m_tempPath.empty()) {
        static_cast<void>(removeFile(m_tempPath));
        m_tempPath.clear();
    }
}

}  // namespace orv::posix
