#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Utils/Model/Base/InternationalString.h"

class CDynlinkSymbol;

// One dynamic library bound at run time by name. Symbols register with it, are resolved
// when it loads and forget their addresses when it is freed. Load failures are states and
// error codes, never exceptions.
class CDynlinkLib {
public:
    // A fixed underlying type: a library may be given a number that is no mode (state 5).
    enum mode : std::int32_t {
        mode_normal = 0,    // loaded from its file, may be freed; a missing function: incomplete
        mode_lenient = 1,   // loaded from its file, never freed; a missing function: stubbed
        mode_attached = 2,  // a library already in the process, found by name, never loaded or freed
    };
    enum {
        state_loaded = 0,
        state_not_found = 1,
        state_incomplete = 2,
        state_stubbed = 3,
        state_unloaded = 4,
        state_bad_mode = 5,
    };
    using ModuleHandle = void*;

    CDynlinkLib(const char16_t* name, mode loadMode);
    // A narrow name is UTF-8, the system's narrow encoding.
    CDynlinkLib(const char* name, mode loadMode);

    // Loads from the given file name, or from the construction name when null; returns the
    // new state. Without force and with the same name, a library already loaded or tried
    // keeps its state and nothing is done.
    int load(const char16_t* fileName = nullptr, bool force = false);
    int load(const char* fileName, bool force = false);
    // Unloads a mode-0 library; true at once when unloaded, false for the other modes.
    bool free();

    bool is_loaded() const { return m_state == state_loaded; }
    bool is_loaded_or_stub() const { return m_state == state_loaded || m_state == state_stubbed; }
    int get_state() const { return m_state; }
    mode get_mode() const { return m_mode; }
    ModuleHandle get_module() const { return m_module; }
    std::uint32_t get_error() const { return m_error; }
    // The loader's own words on the last failure (empty when none), for diagnostics.
    const std::string& get_error_detail() const { return m_errorDetail; }

    // The file of the loaded library; with none loaded, the program's own file.
    bool get_filename(InternationalString& fileName) const;
    bool get_filename(std::string& fileName) const;

    void set_auto_load(bool autoLoad) { m_autoLoad = autoLoad; }
    // 1 raises on use of a symbol that has neither its function nor a stub; 0 never raises.
    void set_throw(bool raise) { m_throwMode = raise ? 1 : 0; }
    // 2 raises also when only the stub is there.
    void set_throw_mode(std::int32_t throwMode) { m_throwMode = throwMode; }
    std::int32_t get_throw_mode() const { return m_throwMode; }
    bool get_auto_load() const { return m_autoLoad; }

protected:
    friend class CDynlinkSymbol;
    void add(CDynlinkSymbol* symbol) { m_symbols.push_back(symbol); }

private:
    int loadFromFile();
    int attach();
    // Resolves every symbol (all are tried even after a miss); true when all were found.
    bool resolveSymbols();

    InternationalString m_fileName;
    InternationalString m_constructionName;
    ModuleHandle m_module = nullptr;
    mode m_mode;
    int m_state = state_unloaded;
    std::vector<CDynlinkSymbol*> m_symbols;
    std::uint32_t m_error = 0;
    std::int32_t m_throwMode = 0;
    bool m_autoLoad = true;
    std::string m_errorDetail;
};

// One exported function of a CDynlinkLib. Declared as a static object beside its library;
// its first use loads the library when auto-load is on.
class CDynlinkSymbol {
public:
    using Address = void*;

    CDynlinkSymbol(CDynlinkLib& library, const char* name);

    bool is_loaded() const { return m_address != nullptr && m_address != m_stub; }
    bool is_loaded_or_stub() const { return m_address != nullptr; }
    std::uint32_t get_error() const;
    const char* get_name() const { return m_name.c_str(); }
    CDynlinkLib* get_lib() const { return m_library; }
    // A stand-by function used when the library lacks this one; set before the first load.
    void set_stub(Address stub) { m_stub = stub; }

protected:
    friend class CDynlinkLib;
    // The address to call through, loading the library first when due. Throw mode 1 raises
    // this symbol (as CDynlinkSymbol*) when there is neither function nor stub; mode 2 also
    // when there is only the stub; mode 0 returns the address, which may be none.
    Address check();
    bool load(CDynlinkLib::ModuleHandle module);
    void free();

private:
    std::string m_name;
    Address m_address = nullptr;
    Address m_stub = nullptr;
    std::uint32_t m_error = 0;
    CDynlinkLib* m_library;
};

// A typed call wrapper: calls the function when it (or its stub) is there, and otherwise
// returns the fallback value instead of calling through a missing address.
template <class Signature>
class CDynlinkFunction;

template <class R, class... Args>
class CDynlinkFunction<R(Args...)> : public CDynlinkSymbol {
public:
    using Pointer = R (*)(Args...);
    using Fallback = std::conditional_t<std::is_void_v<R>, char, R>;

    CDynlinkFunction(CDynlinkLib& library, const char* name, Fallback fallback = Fallback{})
        : CDynlinkSymbol(library, name), m_fallback(std::move(fallback)) {}

    void set_stub(Pointer stub) { CDynlinkSymbol::set_stub(reinterpret_cast<Address>(stub)); }

    R operator()(Args... args) {
        const Address address = check();
        if (address == nullptr) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                return m_fallback;
            }
        }
        return reinterpret_cast<Pointer>(address)(std::forward<Args>(args)...);
    }

private:
    Fallback m_fallback;
};

// The state and error of a library (or of a symbol) as a number and a text.
class CDynlinkGetErr {
public:
    explicit CDynlinkGetErr(CDynlinkLib& library) : m_library(&library) {}

    std::uint32_t get_error() const;
    // "%d: %s": the code and the system's message for it.
    std::uint32_t get_error(InternationalString& text) const;
    std::uint32_t get_error(std::string& text) const;
    bool is_loaded() const;
    bool is_loaded_or_stub() const;

private:
    CDynlinkSymbol* m_symbol = nullptr;
    CDynlinkLib* m_library;
};
