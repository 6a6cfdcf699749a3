#pragma once

#include "Platform/Posix/FileOpen.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace orv::posix {

inline constexpr std::size_t kNoReadLimit = std::numeric_limits<std::size_t>::max();

// The bytes of a whole read, or the errno of what stopped it (then no bytes).
struct ReadResult {
    std::vector<std::uint8_t> bytes;
    int error = 0;

    bool ok() const noexcept { return error == 0; }
};

// Reads the whole file behind fd, from its first byte to its end, at most maxBytes of
// them: a longer file fails with EFBIG, found out without holding more than one byte over
// the limit in memory (a file that grows meanwhile included). A seekable file is read
// from its start whatever the descriptor's position, which stays where it was.
//
// The buffer is sized once from the file's recorded size, so a file read whole leaves no
// copy of its bytes in memory given back (the caller may wipe the one it gets).
ReadResult readAll(int fd, std::size_t maxBytes = kNoReadLimit);

// Opens path for reading (see openForReading), refuses anything but a regular file
// (EINVAL; ELOOP for a symbolic link when links are refused) and reads it whole.
ReadResult readFile(const std::string& path, std::size_t maxBytes = kNoReadLimit, Links links = Links::follow);

// Reads from the descriptor's position to the end in pieces handed to sink, which returns
// false to stop. Gives 0 at the end, the errno of a failed read, or ECANCELED when the
// sink stopped.
int readPieces(int fd, const std::function<bool(const std::uint8_t* bytes, std::size_t count)>& sink);

// One read of at most size bytes, resumed after a signal: the count, 0 at the end, -1 on
// an error (errno tells which). The At form reads at an offset without moving the position.
std::ptrdiff_t readSome(int fd, void* buffer, std::size_t size);
std::ptrdiff_t readSomeAt(int fd, void* buffer, std::size_t size, std::uint64_t offset);

}  // namespace orv::posix
