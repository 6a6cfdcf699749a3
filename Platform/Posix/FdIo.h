#pragma once

#include <cstddef>
#include <string_view>

namespace orv::posix {

// Writes every byte to the descriptor, resuming after partial writes and signals.
// Returns false on the first error (errno tells which) or when nothing more can be written.
bool writeAll(int fd, const void* data, std::size_t size);

inline bool writeAll(int fd, std::string_view bytes) { return writeAll(fd, bytes.data(), bytes.size()); }

}  // namespace orv::posix
