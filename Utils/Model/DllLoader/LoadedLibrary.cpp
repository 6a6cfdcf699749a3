#include "Utils/Model/DllLoader/LoadedLibrary.h"

#include "Platform/Process/DynamicLibrary.h"

std::shared_ptr<LoadedLibrary> LoadedLibrary::load(const InternationalString& path, std::string* problem) {
    const orv::platform::LibraryResult result = orv::platform::loadLibrary(path.toUtf8());
    if (result.handle == nullptr) {
        if (problem != nullptr) {
            *problem = result.detail;
        }
        return nullptr;
    }
    return std::shared_ptr<LoadedLibrary>(new LoadedLibrary(result.handle, path));
}

LoadedLibrary::~LoadedLibrary() { orv::platform::unloadLibrary(m_handle); }

void* LoadedLibrary::findExport(const char* name) const {
    return orv::platform::findSymbol(m_handle, name).address;
}
