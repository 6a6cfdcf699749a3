#include "Utils/Model/Zip/ZipArchive.h"

#include "Platform/Posix/FileStatus.h"
#include "Utils/Model/CoreUtils/Files/SafeFileWriter.h"
#include "Utils/Model/Zip/ZipFileSource.h"

#include <sodium.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

// The names the traditional store rule leaves uncompressed: tiny files gain nothing.
constexpr std::uint64_t storeBelow = 6;

// A Unix entry keeps its file type in the high half of its external attributes, in the
// st_mode bits the format took over from Unix (the same on every system).
constexpr zip_uint32_t kUnixFileTypeBits = 0170000;
constexpr zip_uint32_t kUnixSymbolicLink = 0120000;

void wipe(std::string& secret) {
    if (!secret.empty()) {
        sodium_memzero(secret.data(), secret.size());
    }
    secret.clear();
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool isDirectory(const std::string& path) {
    const std::optional<orv::posix::FileStatus> status = orv::posix::FileStatus::of(path);
    return status && status->isDirectory();
}

// ZIP_ER_OK when this libzip can decompress and decrypt the entry, else the error that
// says why not. libzip 1.7 leaks the sources it has made for an entry when it then finds
// no decompressor for the entry's method, so such an entry is refused before it is opened:
// a hostile archive cannot make the leak grow.
int unreadableMethodError(zip_t* archive, std::uint64_t index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0) {
        return zip_error_code_zip(zip_get_error(archive));
    }
    if ((stat.valid & ZIP_STAT_COMP_METHOD) != 0 &&
        zip_compression_method_supported(stat.comp_method, 0) == 0) {
        return ZIP_ER_COMPNOTSUPP;
    }
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 &&
        zip_encryption_method_supported(stat.encryption_method, 0) == 0) {
        return ZIP_ER_ENCRNOTSUPP;
    }
    return ZIP_ER_OK;
}

}  // namespace

ZipArchive::~ZipArchive() {
    discard();
    wipe(m_password);
}

bool ZipArchive::fail(int error) {
    m_lastError = error;
    return false;
}

bool ZipArchive::open(const std::string& path, Mode mode) {
    discard();
    int flags = 0;
    switch (mode) {
        case Mode::readWrite:
            flags = 0;
            break;
        case Mode::readOnly:
            flags = ZIP_RDONLY;
            break;
        case Mode::create:
            flags = ZIP_CREATE | ZIP_TRUNCATE;
            break;
    }
    if (mode == Mode::create && !isDirectory(folderOf(path))) {
        // The component would only find out when the archive is written at close.
        return fail(ZIP_ER_OPEN);
    }
    // The archive is read and, when changed, saved through a source of our own: libzip's
    // own file source would save it in its own way, not as every other file is saved.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = ZipFileSource::create(path, mode != Mode::readOnly, &error);
    if (source != nullptr) {
        m_zip = zip_open_from_source(source, flags, &error);
        if (m_zip == nullptr) {
            zip_source_free(source);
        }
    }
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (m_zip == nullptr) {
        return fail(code);
    }
    m_path = path;
    m_mode = mode;
    if (!m_password.empty()) {
        zip_set_default_password(m_zip, m_password.c_str());
    }
    return true;
}

bool ZipArchive::close() {
    if (m_zip == nullptr) {
        return true;
    }
    const bool created = m_mode == Mode::create;
    const bool empty = zip_get_num_entries(m_zip, 0) == 0;
    if (zip_close(m_zip) != 0) {
        const int error = zip_error_code_zip(zip_get_error(m_zip));
        zip_discard(m_zip);
        m_zip = nullptr;
        return fail(error);
    }
    m_zip = nullptr;
    if (created && empty) {
        // libzip writes no file for an archive without entries; a created archive exists
        // all the same, as the end-of-central-directory record alone.
        static const char endRecord[22] = {'P', 'K', 5, 6};
        if (!SafeFileWriter::saveFile(InternationalString::fromUtf8(m_path),
                                      std::string_view(endRecord, sizeof(endRecord)))) {
            return fail(ZIP_ER_WRITE);
        }
    }
    return true;
}

void ZipArchive::discard() {
    if (m_zip != nullptr) {
        zip_discard(m_zip);
        m_zip = nullptr;
    }
}

void ZipArchive::setPassword(const std::string& password) {
    wipe(m_password);
    m_password = password;
    if (m_zip != nullptr) {
        zip_set_default_password(m_zip, m_password.empty() ? nullptr : m_password.c_str());
    }
}

std::int64_t ZipArchive::entryCount() const {
    return m_zip == nullptr ? 0 : zip_get_num_entries(m_zip, 0);
}

std::optional<std::uint64_t> ZipArchive::locate(const std::string& name) const {
    if (m_zip == nullptr) {
        return std::nullopt;
    }
    const zip_int64_t index = zip_name_locate(m_zip, name.c_str(), 0);
    if (index < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(index);
}

std::string ZipArchive::nameAt(std::uint64_t index) const {
    const char* name = m_zip == nullptr ? nullptr : zip_get_name(m_zip, index, 0);
    return name == nullptr ? std::string() : std::string(name);
}

bool ZipArchive::describe(std::uint64_t index, EntryInfo& info) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (m_zip == nullptr || zip_stat_index(m_zip, index, 0, &stat) != 0) {
        return fail(m_zip == nullptr ? ZIP_ER_INVAL : zip_error_code_zip(zip_get_error(m_zip)));
    }
    if ((stat.valid & ZIP_STAT_NAME) == 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
        return fail(ZIP_ER_INCONS);
    }
    info.name = stat.name;
    info.size = stat.size;
    info.isDirectory = !info.name.empty() && info.name.back() == '/';
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    info.isSymbolicLink = false;
    if (zip_file_get_external_attributes(m_zip, index, 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX) {
        info.isSymbolicLink = ((attributes >> 16) & kUnixFileTypeBits) == kUnixSymbolicLink;
    }
    return true;
}

bool ZipArchive::addSource(const std::string& name, void* sourcePointer, std::uint64_t size) {
    auto* source = static_cast<zip_source_t*>(sourcePointer);
    const zip_int64_t index = zip_file_add(m_zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        const int error = zip_error_code_zip(zip_get_error(m_zip));
        zip_source_free(source);
        return fail(error);
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    if (size < storeBelow && zip_set_file_compression(m_zip, entry, ZIP_CM_STORE, 0) != 0) {
        return fail(zip_error_code_zip(zip_get_error(m_zip)));
    }
    if (!m_password.empty() &&
        zip_file_set_encryption(m_zip, entry, ZIP_EM_TRAD_PKWARE, m_password.c_str()) != 0) {
        const int error = zip_error_code_zip(zip_get_error(m_zip));
        zip_delete(m_zip, entry);
        return fail(error);
    }
    return true;
}

bool ZipArchive::addFile(const std::string& name, const std::string& sourcePath, std::uint64_t sourceSize) {
    if (m_zip == nullptr) {
        return fail(ZIP_ER_INVAL);
    }
    zip_source_t* source = zip_source_file(m_zip, sourcePath.c_str(), 0, -1);
    if (source == nullptr) {
        return fail(zip_error_code_zip(zip_get_error(m_zip)));
    }
    return addSource(name, source, sourceSize);
}

bool ZipArchive::addBuffer(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    if (m_zip == nullptr) {
        return fail(ZIP_ER_INVAL);
    }
    // libzip reads the bytes when the archive is written, so it gets a copy it frees.
    void* copy = std::malloc(bytes.size());
    if (copy == nullptr) {
        return fail(ZIP_ER_MEMORY);
    }
    std::memcpy(copy, bytes.data(), bytes.size());
    zip_source_t* source = zip_source_buffer(m_zip, copy, bytes.size(), 1);
    if (source == nullptr) {
        std::free(copy);
        return fail(zip_error_code_zip(zip_get_error(m_zip)));
    }
    return addSource(name, source, bytes.size());
}

bool ZipArchive::readEntryChunks(std::uint64_t index, std::uint64_t size,
                                 bool (*sink)(void*, const std::uint8_t*, std::size_t), void* context) {
    if (m_zip == nullptr) {
        return fail(ZIP_ER_INVAL);
    }
    const int unreadable = unreadableMethodError(m_zip, index);
    if (unreadable != ZIP_ER_OK) {
        return fail(unreadable);
    }
    zip_file_t* file = zip_fopen_index(m_zip, index, 0);
    if (file == nullptr) {
        return fail(zip_error_code_zip(zip_get_error(m_zip)));
    }
    std::vector<std::uint8_t> buffer(65536);
    std::uint64_t total = 0;
    bool ok = true;
    int error = 0;
    // One byte more than declared is asked for, so that an entry hiding more data than
    // it declares is caught rather than silently cut or followed.
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
        if (n < 0) {
            error = zip_error_code_zip(zip_file_get_error(file));
            ok = false;
            break;
        }
        if (n == 0) {
            break;
        }
        total += static_cast<std::uint64_t>(n);
        if (total > size) {
            error = ZIP_ER_INCONS;
            ok = false;
            break;
        }
        if (!sink(context, buffer.data(), static_cast<std::size_t>(n))) {
            error = ZIP_ER_WRITE;
            ok = false;
            break;
        }
    }
    const int closeError = zip_fclose(file);
    if (ok && closeError != 0) {
        error = closeError;
        ok = false;
    }
    if (ok && total != size) {
        error = ZIP_ER_INCONS;
        ok = false;
    }
    return ok ? true : fail(error);
}
