#include "Utils/Model/Lists/Files/DirectoryListMethods.h"

#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/CoreUtils/FileException.h"
#include "Utils/Model/Lists/Files/CopyDirList.h"
#include "Utils/Model/Lists/Files/FilesInDirList.h"

#include <cerrno>
#include <cstdint>

std::list<InternationalString> FileMethods::getFilenames(const char16_t* pDirectory) {
    if (pDirectory == nullptr || pDirectory[0] == u'\0') {
        return {};
    }
    FilesInDirList files;
    files.readDirectory(pDirectory);
    return {files.getNames().begin(), files.getNames().end()};
}

bool FileMethods::containsFiles(const char16_t* pDirectory) { return !getFilenames(pDirectory).empty(); }

void FileMethods::copyDirectoryContents(const char16_t* pSource, const char16_t* pDestination, bool recursive,
                                        bool overwrite, const char16_t* pPatterns) {
    if (!ensureDirectoryExists(pDestination)) {
        const int error = errno;
        ORV_THROW(CreateDirException(pDestination, static_cast<std::uint32_t>(error)));
    }
    CopyDirList copier(InternationalString(pDestination), recursive, overwrite);
    copier.readDirectory(pSource, pPatterns);
}
