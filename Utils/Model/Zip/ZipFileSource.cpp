#include "Utils/Model/Zip/ZipFileSource.h"

#include "Platform/Posix/AtomicFile.h"
#include "Platform/Posix/FileOpen.h"
#include "Platform/Posix/FileStatus.h"
#include "Platform/Posix/FileSystem.h"
#include "Platform/Posix/ReadAll.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>

namespace {

using orv::posix::FileStatus;

// The state behind one source; libzip hands every command to callback().
class ArchiveFile {
public:
    ArchiveFile(std::string path, std::optional<FileStatus> status, zip_int64_t supports)
        : m_path(std::move(path)), m_status(status), m_supports(supports) {
        zip_error_init(&m_error);
    }
    ~ArchiveFile() { zip_error_fini(&m_error); }
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    static zip_int64_t callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        auto* file = static_cast<ArchiveFile*>(state);
        if (command == ZIP_SOURCE_FREE) {
            delete file;
            return 0;
        }
        return file->handle(data, length, command);
    }

private:
    zip_int64_t handle(void* data, zip_uint64_t length, zip_source_cmd_t command);
    zip_int64_t describe(void* data, zip_uint64_t length);
    zip_int64_t read(void* data, zip_uint64_t length);
    zip_int64_t beginWrite();
    zip_int64_t write(const void* data, zip_uint64_t length);
    zip_int64_t seekWrite(void* data, zip_uint64_t length);
    zip_int64_t commitWrite();

    zip_int64_t fail(int zipError, int systemError) {
        zip_error_set(&m_error, zipError, systemError);
        return -1;
    }
    std::uint64_t size() const { return m_status ? m_status->size() : 0; }

    std::string m_path;
    std::optional<FileStatus> m_status;  // as found when the source was made; none: no file yet
    zip_int64_t m_supports;
    zip_error_t m_error;
    orv::posix::FileDescriptor m_reader;
    std::uint64_t m_readOffset = 0;
    std::optional<orv::posix::AtomicFile> m_writer;
    std::uint64_t m_writeOffset = 0;
    std::uint64_t m_writeEnd = 0;
};

zip_int64_t ArchiveFile::handle(void* data, zip_uint64_t length, zip_source_cmd_t command) {
    switch (command) {
        case ZIP_SOURCE_SUPPORTS:
            return m_supports;
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&m_error, data, length);
        case ZIP_SOURCE_STAT:
            return describe(data, length);
        case ZIP_SOURCE_ACCEPT_EMPTY:
            return 0;  // an empty file is no archive, and an archive left empty is removed
        case ZIP_SOURCE_OPEN:
            m_reader = orv::posix::openForReading(m_path);
            if (!m_reader.valid()) {
                return fail(ZIP_ER_OPEN, errno);
            }
            m_readOffset = 0;
            return 0;
        case ZIP_SOURCE_READ:
            return read(data, length);
        case ZIP_SOURCE_SEEK: {
            const zip_int64_t offset = zip_source_seek_compute_offset(m_readOffset, size(), data, length, &m_error);
            if (offset < 0) {
                return -1;
            }
            m_readOffset = static_cast<std::uint64_t>(offset);
            return 0;
        }
        case ZIP_SOURCE_TELL:
            return static_cast<zip_int64_t>(m_readOffset);
        case ZIP_SOURCE_CLOSE:
            m_reader.close();
            return 0;
        case ZIP_SOURCE_BEGIN_WRITE:
            return beginWrite();
        case ZIP_SOURCE_WRITE:
            return write(data, length);
        case ZIP_SOURCE_SEEK_WRITE:
            return seekWrite(data, length);
        case ZIP_SOURCE_TELL_WRITE:
            return static_cast<zip_int64_t>(m_writeOffset);
        case ZIP_SOURCE_COMMIT_WRITE:
            return commitWrite();
        case ZIP_SOURCE_ROLLBACK_WRITE:
            m_writer.reset();  // removes the temporary file
            return 0;
        case ZIP_SOURCE_REMOVE:
            return orv::posix::removeFile(m_path) ? 0 : fail(ZIP_ER_REMOVE, errno);
        default:
            return fail(ZIP_ER_OPNOTSUPP, 0);
    }
}

zip_int64_t ArchiveFile::describe(void* data, zip_uint64_t length) {
    if (length < sizeof(zip_stat_t)) {
        return fail(ZIP_ER_INVAL, 0);
    }
    if (!m_status) {
        // How libzip learns that the archive does not exist yet.
        return fail(ZIP_ER_READ, ENOENT);
    }
    auto* stat = static_cast<zip_stat_t*>(data);
    zip_stat_init(stat);
    stat->size = m_status->size();
    stat->mtime = static_cast<time_t>(m_status->modifiedNs() / 1000000000LL);
    stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
    return sizeof(zip_stat_t);
}

zip_int64_t ArchiveFile::read(void* data, zip_uint64_t length) {
    if (!m_reader.valid()) {
        return fail(ZIP_ER_INTERNAL, 0);
    }
    // Only the archive as it was described is read, should the file grow meanwhile.
    const std::uint64_t left = m_readOffset < size() ? size() - m_readOffset : 0;
    const std::ptrdiff_t n =
        orv::posix::readSomeAt(m_reader.get(), data, static_cast<std::size_t>(std::min(left, length)), m_readOffset);
    if (n < 0) {
        return fail(ZIP_ER_READ, errno);
    }
    m_readOffset += static_cast<std::uint64_t>(n);
    return n;
}

zip_int64_t ArchiveFile::beginWrite() {
    // The new archive keeps the permissions of the one it replaces.
    m_writer.emplace(m_path);
    if (!m_writer->isOpen()) {
        const int error = m_writer->error();
        m_writer.reset();
        return fail(ZIP_ER_TMPOPEN, error);
    }
    m_writeOffset = 0;
    m_writeEnd = 0;
    return 0;
}

zip_int64_t ArchiveFile::write(const void* data, zip_uint64_t length) {
    if (!m_writer) {
        return fail(ZIP_ER_INTERNAL, 0);
    }
    if (!m_writer->write(data, length)) {
        return fail(ZIP_ER_WRITE, m_writer->error());
    }
    m_writeOffset += length;
    m_writeEnd = std::max(m_writeEnd, m_writeOffset);
    return static_cast<zip_int64_t>(length);
}

zip_int64_t ArchiveFile::seekWrite(void* data, zip_uint64_t length) {
    const auto* args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, length, &m_error);
    if (args == nullptr) {
        return -1;
    }
    if (!m_writer) {
        return fail(ZIP_ER_INTERNAL, 0);
    }
    std::int64_t base = 0;
    switch (args->whence) {
        case SEEK_SET:
            break;
        case SEEK_CUR:
            base = static_cast<std::int64_t>(m_writeOffset);
            break;
        case SEEK_END:
            base = static_cast<std::int64_t>(m_writeEnd);
            break;
        default:
            return fail(ZIP_ER_INVAL, 0);
    }
    const std::int64_t target = base + args->offset;
    if (target < 0) {
        return fail(ZIP_ER_INVAL, 0);
    }
    if (!m_writer->seekTo(static_cast<std::uint64_t>(target))) {
        return fail(ZIP_ER_SEEK, m_writer->error());
    }
    m_writeOffset = static_cast<std::uint64_t>(target);
    return 0;
}

zip_int64_t ArchiveFile::commitWrite() {
    if (!m_writer) {
        return fail(ZIP_ER_INTERNAL, 0);
    }
    const bool saved = m_writer->commit();
    const int error = m_writer->error();
    m_writer.reset();
    return saved ? 0 : fail(ZIP_ER_WRITE, error);
}

}  // namespace

namespace ZipFileSource {

zip_source* create(const std::string& path, bool writable, zip_error* error) {
    const std::optional<FileStatus> status = FileStatus::of(path);
    if (!status && errno != ENOENT) {
        zip_error_set(error, ZIP_ER_READ, errno);
        return nullptr;
    }
    // What libzip may do with the file: a regular file (or one still to be created) is
    // read at any place and, when writable, replaced; anything else is read in order only,
    // which libzip refuses as an archive.
    const zip_int64_t regular = writable ? ZIP_SOURCE_SUPPORTS_WRITABLE : ZIP_SOURCE_SUPPORTS_SEEKABLE;
    const zip_int64_t other =
        ZIP_SOURCE_SUPPORTS_READABLE | zip_source_make_command_bitmap(ZIP_SOURCE_SUPPORTS, ZIP_SOURCE_TELL, -1);
    const zip_int64_t supports =
        (!status || status->isRegular() ? regular : other) | ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_ACCEPT_EMPTY);
    auto file = std::make_unique<ArchiveFile>(path, status, supports);
    zip_source_t* source = zip_source_function_create(&ArchiveFile::callback, file.get(), error);
    if (source != nullptr) {
        static_cast<void>(file.release());  // freed by ZIP_SOURCE_FREE
    }
    return source;
}

}  // namespace ZipFileSource
