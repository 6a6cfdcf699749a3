#pragma once

#include <filesystem>
#include <string_view>

namespace orv::posix {

// Creates a new folder inside parent named prefix followed by six random characters, that
// only the calling user may read, write or enter (mode 0700): a private place for files no
// one else may read or plant. Its path, or empty when it cannot be created.
std::filesystem::path makeTemporaryFolder(const std::filesystem::path& parent, std::string_view prefix);

}  // namespace orv::posix
