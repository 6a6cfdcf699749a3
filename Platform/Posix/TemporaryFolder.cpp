#include "Platform/Posix/TemporaryFolder.h"

#include <cstdlib>
#include <string>

namespace orv::posix {

std::filesystem::path makeTemporaryFolder(const std::filesystem::path& parent, std::string_view prefix) {
    std::string pattern = (parent / prefix).string();
    pattern += "XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

}  // namespace orv::posix
