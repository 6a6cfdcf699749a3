#include "Utils/Model/CoreUtils/Files/SafeFileWriter.h"

#include "Platform/Posix/FdIo.h"

#include "Utils/Model/CoreUtils/Files/NativePath.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Permissions of a new file: those of the file it replaces, else the usual 0666 less
// the process's umask (mkstemp alone would leave 0600).
mode_t permissionsFor(const std::string& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        return info.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

SafeFileWriter::SafeFileWriter(const InternationalString& path) : m_target(toNativePath(path)) {
    if (m_target.empty()) {
        m_error = ENOENT;
        return;
    }
    const std::size_t slash = m_target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : m_target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? m_target : m_target.substr(slash + 1);
    if (name.empty()) {
        m_error = EISDIR;
        return;
    }
    m_tempPath = folder + "." + name + ".XXXXXX";
    m_fd = ::mkstemp(m_tempPath.data());
    if (m_fd < 0) {
        m_error = errno;
        m_tempPath.clear();
        return;
    }
    ::fchmod(m_fd, permissionsFor(m_target));
}

SafeFileWriter::~SafeFileWriter() { discard(); }

void SafeFileWriter::fail(int error) {
    if (m_error == 0) {
        m_error = error != 0 ? error : EIO;
    }
}

void SafeFileWriter::discard() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

bool SafeFileWriter::write(std::string_view bytes) {
    if (m_fd < 0 || m_error != 0) {
        return false;
    }
    errno = 0;
    if (!orv::posix::writeAll(m_fd, bytes)) {
        fail(errno);  // EIO when the system wrote nothing without saying why
        return false;
    }
    return true;
}

bool SafeFileWriter::commit() {
    if (m_fd < 0 || m_error != 0) {
        discard();
        return false;
    }
    if (::fsync(m_fd) != 0) {
        fail(errno);
    }
    if (::close(m_fd) != 0) {
        fail(errno);
    }
    m_fd = -1;
    if (m_error == 0 && std::rename(m_tempPath.c_str(), m_target.c_str()) != 0) {
        fail(errno);
    }
    if (m_error != 0) {
        discard();
        return false;
    }
    m_tempPath.clear();
    return true;
}

bool SafeFileWriter::saveFile(const InternationalString& path, std::string_view bytes, int* pError) {
    SafeFileWriter writer(path);
    const bool saved = writer.write(bytes) && writer.commit();
    if (pError != nullptr) {
        *pError = writer.getError();
    }
    return saved;
}
