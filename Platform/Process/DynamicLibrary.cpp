#include "Platform/Process/DynamicLibrary.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace orv::platform {

namespace {

bool endsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) {
        return false;
    }
    return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                  std::tolower(static_cast<unsigned char>(b)); });
}

std::string lastLoaderError() {
    const char* text = ::dlerror();
    return text == nullptr ? std::string() : std::string(text);
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::vector<std::string> libraryFileCandidates(std::string_view name) {
    std::string path(name);
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);

    std::vector<std::string> files;
    if (endsWithNoCase(file, ".dll") || file.find('.') == std::string::npos) {
        const std::string stem = endsWithNoCase(file, ".dll") ? file.substr(0, file.size() - 4) : file;
        files = {"lib" + stem + ".so", stem + ".so"};
    } else {
        files = {file};
    }

    std::vector<std::string> candidates;
    if (folder.empty()) {
        const std::string own = programFolder();
        if (!own.empty()) {
            for (const std::string& f : files) {
                candidates.push_back(own + "/" + f);
            }
        }
    }
    for (const std::string& f : files) {
        candidates.push_back(folder + f);
    }
    return candidates;
}

LibraryResult loadLibrary(std::string_view name) {
    LibraryResult result;
    result.error = kErrorModNotFound;
    for (const std::string& candidate : libraryFileCandidates(name)) {
        ::dlerror();
        if (void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            return {handle, 0, {}};
        }
        const std::string detail = lastLoaderError();
        // A file that is there but does not load says more than the names that are not.
        const bool present = candidate.find('/') != std::string::npos && isRegularFile(candidate);
        if (present || result.detail.empty()) {
            result.detail = detail;
        }
        if (present) {
            result.error = kErrorBadExeFormat;
        }
    }
    return result;
}

LibraryResult findLoadedLibrary(std::string_view name) {
    for (const std::string& candidate : libraryFileCandidates(name)) {
        ::dlerror();
        if (void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
            return {handle, 0, {}};
        }
    }
    return {nullptr, kErrorModNotFound, "no loaded library is named " + std::string(name)};
}

bool unloadLibrary(void* handle) { return handle != nullptr && ::dlclose(handle) == 0; }

SymbolResult findSymbol(void* handle, const char* name) {
    if (handle == nullptr || name == nullptr) {
        return {nullptr, kErrorProcNotFound, {}};
    }
    ::dlerror();
    void* address = ::dlsym(handle, name);
    const std::string detail = lastLoaderError();
    if (address == nullptr) {
        return {nullptr, kErrorProcNotFound, detail};
    }
    return {address, 0, {}};
}

std::string libraryFilePath(void* handle) {
    if (handle != nullptr) {
        link_map* map = nullptr;
        if (::dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr && map->l_name != nullptr &&
            map->l_name[0] != 0) {
            return map->l_name;
        }
    }
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

std::string programFolder() {
    const std::string own = libraryFilePath(nullptr);
    const std::size_t slash = own.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string() : own.substr(0, slash);
}

std::string systemErrorMessage(std::uint32_t code) {
    switch (code) {
    case 0:
        return "The operation completed successfully.";
    case kErrorModNotFound:
        return "The specified module could not be found.";
    case kErrorProcNotFound:
        return "The specified procedure could not be found.";
    case kErrorBadExeFormat:
        return "The file is not a valid library for this system.";
    default:
        return "Unknown error " + std::to_string(code) + ".";
    }
}

}  // namespace orv::platform
