#pragma once

#include <memory>

#include "Utils/Model/Base/InternationalString.h"

// One dynamic library loaded by its full path, unloaded when the last owner lets go of it.
// Loaders hand libraries around as LibraryHandle: whoever keeps a copy keeps the library
// in the process, and a library nobody took is unloaded again.
class LoadedLibrary {
public:
    // Loads the file; null when it cannot be loaded (the loader's words in *problem).
    static std::shared_ptr<LoadedLibrary> load(const InternationalString& path, std::string* problem = nullptr);

    ~LoadedLibrary();
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    // The address of an exported symbol, null when the library has none of that name.
    void* findExport(const char* name) const;
    // A typed function export; null when missing.
    template <class Function>
    Function* findFunction(const char* name) const {
        return reinterpret_cast<Function*>(findExport(name));
    }

    const InternationalString& getPath() const { return m_path; }

private:
    LoadedLibrary(void* handle, InternationalString path) : m_handle(handle), m_path(std::move(path)) {}

    void* m_handle;
    InternationalString m_path;
};

using LibraryHandle = std::shared_ptr<LoadedLibrary>;
