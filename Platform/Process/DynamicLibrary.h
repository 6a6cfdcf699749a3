#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Thin layer over dlopen/dlsym: the one place where library names are mapped from their
// Windows form, and where loader failures become the Windows error codes that callers
// test and show.
namespace orv::platform {

inline constexpr std::uint32_t kErrorModNotFound = 126;    // no such library
inline constexpr std::uint32_t kErrorProcNotFound = 127;   // no such function
inline constexpr std::uint32_t kErrorBadExeFormat = 193;   // a file that is not a usable library

// The files a library name stands for, in the order they are tried. The one mapping rule:
// "Name.dll" (or "Name" without an extension, as the Windows loader appends ".dll") means
// "libName.so" or "Name.so" in the same folder; any other name is used as it is. A name
// without a folder is looked for first beside the program's own file (the Windows loader
// searches there first), then by the system's library search. "\\" counts as "/".
std::vector<std::string> libraryFileCandidates(std::string_view name);

struct LibraryResult {
    void* handle = nullptr;
    std::uint32_t error = 0;   // one of the codes above when handle is null
    std::string detail;        // the loader's own message, for diagnostics
};

// Loads a library by the rule above.
LibraryResult loadLibrary(std::string_view name);
// Finds a library that is already loaded into the process, without loading anything.
LibraryResult findLoadedLibrary(std::string_view name);
// Hands a library back; false when the loader refuses.
bool unloadLibrary(void* handle);

struct SymbolResult {
    void* address = nullptr;
    std::uint32_t error = 0;
    std::string detail;
};
SymbolResult findSymbol(void* handle, const char* name);

// The file of a loaded library; with no handle, the program's own file. Empty when unknown.
std::string libraryFilePath(void* handle);
// The folder of the program's own file (without a trailing "/"), empty when unknown.
std::string programFolder();

// The text for a code of the list above (and "Unknown error <code>." for any other).
std::string systemErrorMessage(std::uint32_t code);

}  // namespace orv::platform
