#pragma once

#include "Utils/Model/CoreUtils/Files/FileMethods.h"

#include <list>

// The file utilities that read folders through the directory lists, so they stand with
// the lists, above the rest of FileMethods.
namespace FileMethods {

// Copies the entries of pSource matching pPatterns (all by default) into pDestination,
// which is created when missing; subfolders too when recursive; existing files are
// replaced only with overwrite. Raises CreateDirException or CopyFileException at the
// first failure.
void copyDirectoryContents(const char16_t* pSource, const char16_t* pDestination, bool recursive, bool overwrite,
                           const char16_t* pPatterns = nullptr);
// The names of the plain files of a folder; none for a null or empty folder name.
std::list<InternationalString> getFilenames(const char16_t* pDirectory);
bool containsFiles(const char16_t* pDirectory);

}  // namespace FileMethods
