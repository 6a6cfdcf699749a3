#include "Utils/Model/Lists/ReadableTypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string readableTypeName(const std::type_info& type) {
    const char* const mangled = type.name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}
