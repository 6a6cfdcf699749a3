#include "Utils/Model/LogFiles/LogArchiver.h"

#include "Platform/Posix/FileStatus.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "Utils/Model/Zip/VZip.h"
#include "Utils/Model/Zip/ZipException.h"

namespace LogArchiver {

namespace {

InternationalString fileNameOf(const InternationalString& path) {
    const std::size_t slash = path.rfind(u'/');
    return slash == InternationalString::npos ? path : path.substr(slash + 1);
}

// The file's name, or "<stem>_<n><ext>" when the archive already holds an entry of that name.
InternationalString freeEntryName(const std::vector<InternationalString>& entries, const InternationalString& name) {
    auto taken = [&](const InternationalString& candidate) {
        return std::find(entries.begin(), entries.end(), candidate) != entries.end();
    };
    if (!taken(name)) {
        return name;
    }
    const std::size_t dot = name.rfind(u'.');
    const InternationalString stem = dot == InternationalString::npos ? name : name.substr(0, dot);
    const InternationalString extension = dot == InternationalString::npos ? InternationalString() : name.substr(dot);
    for (std::size_t n = 1;; ++n) {
        InternationalString candidate = stem + u"_" + InternationalString::fromAscii(std::to_string(n)) + extension;
        if (!taken(candidate)) {
            return candidate;
        }
    }
}

bool isPlainFile(const InternationalString& path, std::uint64_t& size) {
    const std::optional<orv::posix::FileStatus> status = orv::posix::FileStatus::ofLink(path.toUtf8());
    if (!status || !status->isRegular()) {
        return false;
    }
    size = status->size();
    return true;
}

}  // namespace

bool addFileToArchive(const InternationalString& archivePath, const InternationalString& filePath) {
    std::uint64_t size = 0;
    if (!isPlainFile(filePath, size)) {
        return false;
    }
    std::uint64_t archiveSize = 0;
    const bool archiveExists = isPlainFile(archivePath, archiveSize);
    try {
        InternationalString entryName;
        {
            // An archive that is there is opened and added to, never replaced; one that
            // cannot be read raises here and is left as it is.
            VZip zip;
            zip.open(archivePath, archiveExists ? VZip::openExisting : VZip::createNew);
            std::vector<InternationalString> entries;
            zip.getFileNames(entries);
            entryName = freeEntryName(entries, fileNameOf(filePath));
            zip.writeFileToFile(filePath, &entryName);
            zip.close();  // raises when the archive could not be written
        }
        // Only an archive that, read back, holds the whole file lets the file go.
        VZip check;
        check.open(archivePath, VZip::openReadOnly);
        std::vector<std::uint8_t> bytes;
        check.extractFileToBuffer(entryName, bytes);
        return bytes.size() == size;
    } catch (const ZipException&) {
        return false;  // the file stays and is archived at a later rollover
    } catch (...) {
        return false;
    }
}

}  // namespace LogArchiver
