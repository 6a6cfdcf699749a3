#include "Utils/Model/CoreUtils/System/CDynlink.h"

#include "Platform/Process/DynamicLibrary.h"

namespace {

InternationalString wideName(const char* name) {
    return name == nullptr ? InternationalString() : InternationalString::fromUtf8(name);
}

}  // namespace

// ---- CDynlinkLib ----------------------------------------------------------------------

CDynlinkLib::CDynlinkLib(const char16_t* name, mode loadMode)
    : m_fileName(name), m_constructionName(name), m_mode(loadMode) {}

CDynlinkLib::CDynlinkLib(const char* name, mode loadMode)
    : m_fileName(wideName(name)), m_constructionName(m_fileName), m_mode(loadMode) {}

int CDynlinkLib::load(const char* fileName, bool force) {
    if (fileName == nullptr) {
        return load(static_cast<const char16_t*>(nullptr), force);
    }
    const InternationalString wide = wideName(fileName);
    return load(wide.c_str(), force);
}

int CDynlinkLib::load(const char16_t* fileName, bool force) {
    const InternationalString name = fileName != nullptr ? InternationalString(fileName) : m_constructionName;
    bool changed = force;
    if (name != m_fileName) {
        m_fileName = name;
        changed = true;
    }
    if (m_state != state_unloaded) {
        if (!changed) {
            return m_state;
        }
        free();
    }
    m_error = 0;
    m_errorDetail.clear();
    switch (m_mode) {
    case mode_attached:
        return attach();
    case mode_normal:
    case mode_lenient:
        return loadFromFile();
    }
    m_state = state_bad_mode;
    return m_state;
}

int CDynlinkLib::attach() {
    const orv::platform::LibraryResult found = orv::platform::findLoadedLibrary(m_constructionName.toUtf8());
    m_module = found.handle;
    if (m_module == nullptr) {
        // Nothing by that name is in the process: say so rather than claim a loaded library
        // whose functions can never be called.
        m_error = found.error;
        m_errorDetail = found.detail;
        m_state = state_not_found;
        return m_state;
    }
    m_state = resolveSymbols() ? state_loaded : state_incomplete;
    return m_state;
}

int CDynlinkLib::loadFromFile() {
    const orv::platform::LibraryResult loaded = orv::platform::loadLibrary(m_fileName.toUtf8());
    if (loaded.handle == nullptr) {
        m_state = state_not_found;
        m_error = loaded.error;
        m_errorDetail = loaded.detail;
        return m_state;
    }
    m_module = loaded.handle;
    if (resolveSymbols()) {
        m_state = state_loaded;
    } else {
        m_state = m_mode == mode_lenient ? state_stubbed : state_incomplete;
    }
    return m_state;
}

bool CDynlinkLib::resolveSymbols() {
    bool all = true;
    for (CDynlinkSymbol* symbol : m_symbols) {
        all = symbol->load(m_module) && all;
    }
    return all;
}

bool CDynlinkLib::free() {
    if (m_state == state_unloaded) {
        return true;
    }
    if (m_mode != mode_normal) {
        return false;
    }
    if (m_module != nullptr && !orv::platform::unloadLibrary(m_module)) {
        return false;
    }
    for (CDynlinkSymbol* symbol : m_symbols) {
        symbol->free();
    }
    m_module = nullptr;
    m_state = state_unloaded;
    return true;
}

bool CDynlinkLib::get_filename(std::string& fileName) const {
    fileName = orv::platform::libraryFilePath(m_module);
    return !fileName.empty();
}

bool CDynlinkLib::get_filename(InternationalString& fileName) const {
    std::string narrow;
    const bool found = get_filename(narrow);
    fileName = InternationalString::fromUtf8(narrow);
    return found;
}

// ---- CDynlinkSymbol -------------------------------------------------------------------

CDynlinkSymbol::CDynlinkSymbol(CDynlinkLib& library, const char* name)
    : m_name(name == nullptr ? "" : name), m_library(&library) {
    library.add(this);
}

CDynlinkSymbol::Address CDynlinkSymbol::check() {
    if (m_address == nullptr && m_error == 0 && m_library->get_auto_load()) {
        m_library->load(static_cast<const char16_t*>(nullptr), false);
    }
    const std::int32_t throwMode = m_library->get_throw_mode();
    if (throwMode == 1 && m_address == nullptr) {
        throw this;
    }
    if (throwMode == 2 && !is_loaded()) {
        throw this;
    }
    return m_address;
}

bool CDynlinkSymbol::load(CDynlinkLib::ModuleHandle module) {
    const orv::platform::SymbolResult found = orv::platform::findSymbol(module, m_name.c_str());
    if (found.address != nullptr) {
        m_address = found.address;
        m_error = 0;
        return true;
    }
    m_error = found.error;
    m_address = m_stub;
    return false;
}

void CDynlinkSymbol::free() {
    m_address = nullptr;
    m_error = 0;
}

std::uint32_t CDynlinkSymbol::get_error() const {
    if (is_loaded()) {
        return 0;
    }
    return m_error != 0 ? m_error : m_library->get_error();
}

// ---- CDynlinkGetErr -------------------------------------------------------------------

std::uint32_t CDynlinkGetErr::get_error() const {
    if (m_symbol != nullptr) {
        return m_symbol->get_error();
    }
    return m_library != nullptr ? m_library->get_error() : 0;
}

std::uint32_t CDynlinkGetErr::get_error(std::string& text) const {
    const std::uint32_t code = get_error();
    text = std::to_string(code) + ": " + orv::platform::systemErrorMessage(code);
    if (m_symbol == nullptr && m_library != nullptr && code != 0 && !m_library->get_error_detail().empty()) {
        text += " (" + m_library->get_error_detail() + ")";
    }
    return code;
}

std::uint32_t CDynlinkGetErr::get_error(InternationalString& text) const {
    std::string narrow;
    const std::uint32_t code = get_error(narrow);
    text = InternationalString::fromUtf8(narrow);
    return code;
}

bool CDynlinkGetErr::is_loaded() const {
    if (m_symbol != nullptr) {
        return m_symbol->is_loaded();
    }
    return m_library == nullptr || m_library->is_loaded();
}

bool CDynlinkGetErr::is_loaded_or_stub() const {
    if (m_symbol != nullptr) {
        return m_symbol->is_loaded_or_stub();
    }
    return m_library == nullptr || m_library->is_loaded_or_stub();
}
