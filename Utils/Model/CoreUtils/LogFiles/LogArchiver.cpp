#include "LogArchiver.h"

#include <sys/stat.h>
#include <zip.h>

#include <memory>
#include <string>

namespace LogArchiver {

namespace {

struct ArchiveDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveDiscard>;

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file's name, or "<stem>_<n><ext>" when the archive already holds an entry of that name.
std::string freeEntryName(zip_t* archive, const std::string& name) {
    if (zip_name_locate(archive, name.c_str(), 0) < 0) {
        return name;
    }
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    for (int n = 1;; ++n) {
        std::string candidate = stem + "_" + std::to_string(n) + extension;
        if (zip_name_locate(archive, candidate.c_str(), 0) < 0) {
            return candidate;
        }
    }
}

bool archiveHolds(const std::string& archivePath, const std::string& entryName, zip_uint64_t size) {
    int error = 0;
    ArchivePtr archive(zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        return false;
    }
    zip_stat_t info;
    zip_stat_init(&info);
    return zip_stat(archive.get(), entryName.c_str(), 0, &info) == 0 && (info.valid & ZIP_STAT_SIZE) != 0 &&
           info.size == size;
}

}  // namespace

bool addFileToArchive(const InternationalString& archivePath, const InternationalString& filePath) {
    const std::string archiveFile = archivePath.toUtf8();
    const std::string sourceFile = filePath.toUtf8();
    struct stat source {};
    if (::lstat(sourceFile.c_str(), &source) != 0 || !S_ISREG(source.st_mode)) {
        return false;
    }
    int error = 0;
    // ZIP_CREATE without ZIP_TRUNCATE: an archive that is there is opened, not replaced; one
    // that cannot be read fails here and is left as it is.
    ArchivePtr archive(zip_open(archiveFile.c_str(), ZIP_CREATE, &error));
    if (!archive) {
        return false;
    }
    const std::string entryName = freeEntryName(archive.get(), fileNameOf(sourceFile));
    zip_source_t* data = zip_source_file(archive.get(), sourceFile.c_str(), 0, 0);
    if (data == nullptr) {
        return false;
    }
    if (zip_file_add(archive.get(), entryName.c_str(), data, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(data);
        return false;
    }
    // zip_close writes to a temporary file and renames it over the archive; on failure the
    // archive is still open and the deleter discards it.
    if (zip_close(archive.get()) != 0) {
        return false;
    }
    archive.release();
    return archiveHolds(archiveFile, entryName, static_cast<zip_uint64_t>(source.st_size));
}

}  // namespace LogArchiver
