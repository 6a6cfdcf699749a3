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
// so paths written on other systems still split where they should.
class FileMethods {
public:
    FileMethods() = delete;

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
    static void normalisePath(InternationalString& path);
    static InternationalString getPathFromFilename(const char16_t* pFilename);
    static bool isPathPresent(const char16_t* pFilename);
    static InternationalString getFilenameAndExtFromPath(const char16_t* pPathname);
    static InternationalString getFilenameFromPath(const char16_t* pPathname);
    static InternationalString getExtensionFromFilename(const char16_t* pFilename);
    static InternationalString buildExtension(const char16_t* pExtension);
    static void setFileExtension(InternationalString& path, const char16_t* pExtension);
    static InternationalString composePath(const char16_t* pDirectory, const char16_t* pName,
                                           const char16_t* pExtension);
    static InternationalString appendPath(const char16_t* pPath, const char16_t* pName);
    static InternationalString getValidFilename(const char16_t* pText, char16_t replacement);
    static bool isTheSameDirectory(const char16_t* pPathname1, const char16_t* pPathname2);
    static InternationalString getWinCECompatiblePath(const char16_t* pPathname);
    static InternationalString escapeForCSV(const InternationalString& text);
    static InternationalString createCFileDlgString(const int32_t* pStringIds,
                                                    const char16_t* const* pPatterns, int32_t count,
                                                    bool addAllFiles);

    // File system queries and changes.
    static InternationalString getCanonicalPath(const char16_t* pPathname);
    static InternationalString getCurrentDirectory();
    static InternationalString getTempPath();
    static bool doesDirectoryExist(const char16_t* pPathname);
    static bool doesFileExist(const char16_t* pPathname);
    static bool isReadOnly(const char16_t* pPathname);
    static bool setReadOnly(const char16_t* pPathname, bool readOnly);
    static bool deleteFile(const char16_t* pPathname);
    static bool renameFileOrDirectory(const char16_t* pOldPathname, const char16_t* pNewPathname);
    static bool ensureDirectoryExists(const char16_t* pPathname);
    static bool removeDirectory(const char16_t* pPathname);
    static bool backupExistingFile(const char16_t* pPathname);
    static InternationalString getUniqueFilename(const char16_t* pPathname);
    // Raises CreateDirException or CopyFileException at the first failure.
    static void copyDirectoryContents(const char16_t* pSource, const char16_t* pDestination,
                                      bool recursive, bool overwrite,
                                      const char16_t* pPatterns = nullptr);
    static std::list<InternationalString> getFilenames(const char16_t* pDirectory);
    static bool containsFiles(const char16_t* pDirectory);
    // False (and an empty vector) when the file cannot be read whole.
    static bool readFileIntoVector(const InternationalString& path, std::vector<uint8_t>& bytes);
    // Writes the text up to its first null unit as UTF-8 through a temporary file that
    // replaces the target only when every write succeeded. Empty on success, else the
    // message for the user (text 34038, in English when the language tables give none
    // that can be used), which is never empty.
    static InternationalString saveAsUTF8(const InternationalString& text, const char16_t* pPathname);
    static InternationalString saveAsUTF8(const std::wostringstream& stream, const char16_t* pPathname);
};
