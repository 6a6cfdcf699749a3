#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <list>
#include <memory>
#include <string>
#include <vector>

// Closes a C stream opened by internationalFileOpen.
struct FileCloser {
    void operator()(std::FILE* file) const noexcept;
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens a C stream with a UTF-16 path. The sharing flag is kept for callers written
// against share-mode opens; POSIX files are always shared. Null when the file cannot
// be opened.
FilePtr internationalFileOpen(const char16_t* pathname, const char16_t* mode, int shareFlag = 0);

// The one place where paths are composed and taken apart, files and directories are
// tested and changed, and small text files are written. "/" is the separator; the
// operations marked "normalised" first turn every "\" of a copy of their input into "/",
// so paths written on other systems still split where they should. A namespace rather
// than a class of static functions: the operations that read folders through directory
// lists belong to the list models' layer and join it from there
// (Utils/Model/Lists/Files/DirectoryListMethods.h).
namespace FileMethods {

// Restores the process's current directory at the end of a scope.
class CDMarker {
public:
    CDMarker();
    ~CDMarker();
    CDMarker(const CDMarker&) = default;
    CDMarker& operator=(const CDMarker&) = default;

private:
    InternationalString m_directory;
};

// Path composition: pure text, nothing touches the file system.
void normalisePath(InternationalString& path);
InternationalString getPathFromFilename(const char16_t* pFilename);
bool isPathPresent(const char16_t* pFilename);
InternationalString getFilenameAndExtFromPath(const char16_t* pPathname);
InternationalString getFilenameFromPath(const char16_t* pPathname);
InternationalString getExtensionFromFilename(const char16_t* pFilename);
InternationalString buildExtension(const char16_t* pExtension);
void setFileExtension(InternationalString& path, const char16_t* pExtension);
InternationalString composePath(const char16_t* pDirectory, const char16_t* pName, const char16_t* pExtension);
InternationalString appendPath(const char16_t* pPath, const char16_t* pName);
InternationalString getValidFilename(const char16_t* pText, char16_t replacement);
bool isTheSameDirectory(const char16_t* pPathname1, const char16_t* pPathname2);
InternationalString getWinCECompatiblePath(const char16_t* pPathname);
InternationalString escapeForCSV(const InternationalString& text);
InternationalString createCFileDlgString(const int32_t* pStringIds, const char16_t* const* pPatterns, int32_t count,
                                         bool addAllFiles);

// File system queries and changes.
InternationalString getCanonicalPath(const char16_t* pPathname);
InternationalString getCurrentDirectory();
InternationalString getTempPath();
bool doesDirectoryExist(const char16_t* pPathname);
bool doesFileExist(const char16_t* pPathname);
bool isReadOnly(const char16_t* pPathname);
bool setReadOnly(const char16_t* pPathname, bool readOnly);
bool deleteFile(const char16_t* pPathname);
bool renameFileOrDirectory(const char16_t* pOldPathname, const char16_t* pNewPathname);
bool ensureDirectoryExists(const char16_t* pPathname);
bool removeDirectory(const char16_t* pPathname);
bool backupExistingFile(const char16_t* pPathname);
InternationalString getUniqueFilename(const char16_t* pPathname);
// False (and an empty vector) when the file cannot be read whole.
bool readFileIntoVector(const InternationalString& path, std::vector<uint8_t>& bytes);
// Writes the text up to its first null unit as UTF-8 through a temporary file that
// replaces the target only when every write succeeded. Empty on success, else the
// message for the user (text 34038, in English when the language tables give none
// that can be used), which is never empty.
InternationalString saveAsUTF8(const InternationalString& text, const char16_t* pPathname);
InternationalString saveAsUTF8(const std::wostringstream& stream, const char16_t* pPathname);

}  // namespace FileMethods
