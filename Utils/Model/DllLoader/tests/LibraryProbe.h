#pragma once

#include <dlfcn.h>

#include <filesystem>

namespace dllloader_test {

// Whether the library file is loaded in this process now (asked without loading it).
inline bool isInProcess(const std::filesystem::path& library) {
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) {
        ::dlclose(handle);
    }
    return handle != nullptr;
}

}  // namespace dllloader_test
