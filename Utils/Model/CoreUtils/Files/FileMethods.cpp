// The file-system operations of FileMethods.

#include "Utils/Model/CoreUtils/Files/FileMethods.h"

#include "Platform/Posix/FileOpen.h"
#include "Platform/Posix/FileStatus.h"
#include "Platform/Posix/FileSystem.h"
#include "Platform/Posix/ReadAll.h"

#include "Utils/Model/CoreUtils/Files/NativePath.h"
#include "Utils/Model/CoreUtils/Files/SafeFileWriter.h"
#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/Text/StringUtils.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/VLogger.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>

namespace {

using orv::posix::FileStatus;

constexpr std::int32_t kUnableToOpenFileText = 34038;
constexpr const char16_t* kUnableToOpenFileEnglish = u"Unable to open file %s";
constexpr std::uint32_t kOwnerWriteBit = 0200;
constexpr std::uint32_t kWriteBits = 0222;  // owner, group and others

const std::shared_ptr<VLogger>& coreUtilsLogger() {
    static const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"CoreUtils");
    return logger;
}

std::optional<FileStatus> statPath(const char16_t* pPathname) { return FileStatus::of(toNativePath(pPathname)); }

bool existsAsAnything(const InternationalString& path) { return FileStatus::ofLink(toNativePath(path)).has_value(); }

bool makeDirectory(const InternationalString& path) {
    return orv::posix::makeDirectory(toNativePath(path), 0777) || errno == EEXIST;
}

}  // namespace

void FileCloser::operator()(std::FILE* file) const noexcept {
    if (file != nullptr) {
        std::fclose(file);
    }
}

FilePtr internationalFileOpen(const char16_t* pathname, const char16_t* mode, int /*shareFlag*/) {
    if (pathname == nullptr || mode == nullptr) {
        return nullptr;
    }
    const std::string nativeMode = toUtf8(std::u16string_view(mode));
    return FilePtr(orv::posix::openStream(toNativePath(pathname), nativeMode.c_str()));
}

FileMethods::CDMarker::CDMarker() : m_directory(getCurrentDirectory()) {}

FileMethods::CDMarker::~CDMarker() {
    if (!orv::posix::changeCurrentDirectory(toNativePath(m_directory))) {
        VAssertDoAssertion(u"FileMethods::CDMarker::~CDMarker", __LINE__, "result != 0");
    }
}

InternationalString FileMethods::getCanonicalPath(const char16_t* pPathname) {
    const InternationalString path(pPathname);
    if (path.empty()) {
        VAssertDoAssertion(u"FileMethods::getCanonicalPath", __LINE__, "false");
        return path;
    }
    const std::filesystem::path canonical = std::filesystem::path(toNativePath(path)).lexically_normal();
    return InternationalString::fromUtf8(canonical.native());
}

InternationalString FileMethods::getCurrentDirectory() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (error) {
        VAssertDoAssertion(u"FileMethods::getCurrentDirectory", __LINE__, "result != 0");
        return {};
    }
    return InternationalString::fromUtf8(current.native());
}

InternationalString FileMethods::getTempPath() {
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error || temp.empty()) {
        VAssertDoAssertion(u"FileMethods::getTempPath", __LINE__, "result != 0 && result <= maxPathLength");
        return {};
    }
    InternationalString result = InternationalString::fromUtf8(temp.native());
    normalisePath(result);
    if (result.back() != u'/') {
        result += u'/';
    }
    return result;
}

bool FileMethods::doesDirectoryExist(const char16_t* pPathname) {
    if (pPathname == nullptr) {
        VAssertDoAssertion(u"FileMethods::doesDirectoryExist", __LINE__, "pPathname != NULL");
        return false;
    }
    const std::optional<FileStatus> status = statPath(pPathname);
    return status && status->isDirectory();
}

bool FileMethods::doesFileExist(const char16_t* pPathname) {
    if (pPathname == nullptr) {
        VAssertDoAssertion(u"FileMethods::doesFileExist", __LINE__, "pPathname != NULL");
        return false;
    }
    const std::optional<FileStatus> status = statPath(pPathname);
    return status && !status->isDirectory();
}

bool FileMethods::isReadOnly(const char16_t* pPathname) {
    if (pPathname == nullptr) {
        VAssertDoAssertion(u"FileMethods::isReadOnly", __LINE__, "pPathname != NULL");
        return false;
    }
    // The read-only attribute is the absence of every write permission; the effective
    // user (root may write anyway) does not matter, as for the attribute it stands for.
    const std::optional<FileStatus> status = statPath(pPathname);
    return status && (status->permissions() & kWriteBits) == 0;
}

bool FileMethods::setReadOnly(const char16_t* pPathname, bool readOnly) {
    if (pPathname == nullptr) {
        VAssertDoAssertion(u"FileMethods::setReadOnly", __LINE__, "pPathname != NULL");
        return false;
    }
    const std::optional<FileStatus> status = statPath(pPathname);
    const auto& logger = coreUtilsLogger();
    if (logger->isTraceEnabled()) {
        logger->logVARGS(VLogger::Trace, u"FileMethods::setReadOnly", __LINE__, u"Set readonly: %s readonly: %d attr: %d",
                         pPathname, readOnly ? 1 : 0, status ? status->mode() : 0U);
    }
    if (!status) {
        return false;
    }
    const std::uint32_t permissions = status->permissions();
    const std::uint32_t changed = readOnly ? (permissions & ~kWriteBits) : (permissions | kOwnerWriteBit);
    return orv::posix::changePermissions(toNativePath(pPathname), changed);
}

bool FileMethods::deleteFile(const char16_t* pPathname) {
    return pPathname != nullptr && orv::posix::removeFile(toNativePath(pPathname));
}

bool FileMethods::renameFileOrDirectory(const char16_t* pOldPathname, const char16_t* pNewPathname) {
    if (pOldPathname == nullptr || pNewPathname == nullptr) {
        return false;
    }
    // An existing target is never replaced.
    return orv::posix::renameNoReplace(toNativePath(pOldPathname), toNativePath(pNewPathname));
}

bool FileMethods::ensureDirectoryExists(const char16_t* pPathname) {
    if (pPathname == nullptr) {
        VAssertDoAssertion(u"FileMethods::ensureDirectoryExists", __LINE__, "pPathname != NULL");
        return false;
    }
    if (doesDirectoryExist(pPathname)) {
        return true;
    }
    InternationalString path(pPathname);
    normalisePath(path);
    if (path.empty()) {
        return false;
    }
    // Every parent level first; the root ("/") needs no creating.
    for (std::size_t slash = path.find(u'/', 1); slash != InternationalString::npos;
         slash = path.find(u'/', slash + 1)) {
        const InternationalString prefix = path.substr(0, slash + 1);
        if (!doesDirectoryExist(prefix.c_str()) && !makeDirectory(prefix)) {
            return false;
        }
    }
    return doesDirectoryExist(path.c_str()) || makeDirectory(path);
}

bool FileMethods::removeDirectory(const char16_t* pPathname) {
    if (pPathname == nullptr || pPathname[0] == u'\0') {
        return false;
    }
    // The length limit of the deletion pattern of the original shell operation is kept,
    // so a path that was refused before is refused here too.
    constexpr std::size_t bufferSize = 512;
    const std::size_t deletionTxtSize = composePath(pPathname, u"*", nullptr).size();
    if (!(deletionTxtSize + 1 < bufferSize)) {
        VAssertDoAssertion(u"FileMethods::removeDirectory", __LINE__, "deletionTxtSize+1 < bufferSize");
        return false;
    }
    const std::filesystem::path directory(toNativePath(pPathname));
    std::error_code error;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(directory, error))) {
        return false;
    }
    // remove_all never follows symbolic links: a link inside is removed, not its target.
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        std::filesystem::remove_all(entry.path(), error);
        if (error) {
            return false;
        }
    }
    if (error) {
        return false;
    }
    return orv::posix::removeEmptyDirectory(directory.native());
}

bool FileMethods::backupExistingFile(const char16_t* pPathname) {
    if (pPathname == nullptr || pPathname[0] == u'\0') {
        VAssertDoAssertion(u"FileMethods::backupExistingFile", __LINE__, "false");
        return false;
    }
    if (!doesFileExist(pPathname) || isReadOnly(pPathname)) {
        return false;
    }
    const InternationalString backup = InternationalString(pPathname) + u".bak";
    if (existsAsAnything(backup) && !deleteFile(backup.c_str())) {
        VAssertDoAssertion(u"FileMethods::backupExistingFile", __LINE__, "false");
        return false;
    }
    if (!orv::posix::renameReplacing(toNativePath(pPathname), toNativePath(backup))) {
        VAssertDoAssertion(u"FileMethods::backupExistingFile", __LINE__, "false");
        return false;
    }
    return true;
}

InternationalString FileMethods::getUniqueFilename(const char16_t* pPathname) {
    if (pPathname == nullptr) {
        VAssertDoAssertion(u"FileMethods::getUniqueFilename", __LINE__, "pPathname != NULL");
        return {};
    }
    InternationalString given(pPathname);
    normalisePath(given);
    InternationalString candidate = given;
    if (!existsAsAnything(candidate)) {
        return candidate;
    }
    const InternationalString directory = getPathFromFilename(given.c_str());
    InternationalString baseName = getFilenameFromPath(given.c_str());
    const InternationalString extension = getExtensionFromFilename(given.c_str());
    // A name that already carries a counter ("report_7") counts again from its stem.
    if (extractIdFromString(baseName.c_str()) > 0) {
        baseName.resize(baseName.find_last_of(u'_'));
    }
    for (unsigned long counter = 1;; ++counter) {
        const InternationalString numbered = baseName + u"_" + InternationalString::fromAscii(std::to_string(counter));
        // A name without extension gets no trailing dot: Windows drops that dot from the
        // names it creates, so the files keep the same names here.
        candidate = composePath(directory.c_str(), numbered.c_str(), extension.empty() ? nullptr : extension.c_str());
        if (!existsAsAnything(candidate)) {
            return candidate;
        }
    }
}

bool FileMethods::readFileIntoVector(const InternationalString& path, std::vector<uint8_t>& bytes) {
    orv::posix::ReadResult read = orv::posix::readFile(toNativePath(path));
    bytes = std::move(read.bytes);
    return read.ok();
}

InternationalString FileMethods::saveAsUTF8(const InternationalString& text, const char16_t* pPathname) {
    const std::size_t end = text.find(u'\0');
    const std::string bytes = toUtf8(std::u16string_view(text).substr(0, end));
    const InternationalString path(pPathname);
    int error = 0;
    if (SafeFileWriter::saveFile(path, bytes, &error)) {
        return {};
    }
    coreUtilsLogger()->logVARGS(VLogger::Error, u"FileMethods::saveAsUTF8", __LINE__, u"Failed to save %s: %s", path,
                                std::strerror(error));
    // The empty text means success to the caller, so a failure must never read as one,
    // whatever the language tables hold: the English text stands in for a text that is
    // missing, cannot take the path or comes out empty.
    const auto args = makeFormatArgs(path);
    InternationalString message;
    const std::optional<InternationalString> translated = findStringResource(kUnableToOpenFileText);
    if (!translated || !formatPrintf(*translated, args, message) || message.empty()) {
        message = formatStringArgs(kUnableToOpenFileEnglish, args);
    }
    return message;
}

InternationalString FileMethods::saveAsUTF8(const std::wostringstream& stream, const char16_t* pPathname) {
    return saveAsUTF8(InternationalString::fromWide(stream.str()), pPathname);
}

InternationalString FileMethods::createCFileDlgString(const int32_t* pStringIds, const char16_t* const* pPatterns,
                                                      int32_t count, bool addAllFiles) {
    InternationalString filter;
    for (int32_t index = 0; index < count && pStringIds != nullptr && pPatterns != nullptr; ++index) {
        const InternationalString pattern(pPatterns[index]);
        filter += loadStringFromResourceId(pStringIds[index]);
        filter += u" (";
        filter += pattern;
        filter += u")|";
        filter += pattern;
        filter += u"|";
    }
    if (addAllFiles) {
        filter += loadStringFromResourceId(1704);
        filter += u" (*.*)|*.*|";
    }
    return filter;
}
