#pragma once

#include "Platform/Posix/FileDescriptor.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace orv::posix {

// Whether opening a path may follow a symbolic link that stands in its place.
enum class Links { follow, refuse };

// Every descriptor below is opened close-on-exec, so that no child process inherits it.
// An invalid descriptor means failure; errno then tells why.

// Opens a file for reading without ever waiting in open(): a pipe or device put in a
// file's place is opened at once (non-blocking) for the caller to refuse, not waited on.
FileDescriptor openForReading(const std::string& path, Links links = Links::follow);
// Opens an existing file for reading and writing, likewise without waiting.
FileDescriptor openForUpdate(const std::string& path);
// Opens a file to append to, creating it with the permissions (less the umask) when
// missing; a symbolic link in its place is refused.
FileDescriptor openForAppending(const std::string& path, std::uint32_t permissions);
// Opens, creating when missing (permissions less the umask), a file whose only use is to
// carry a lock; a symbolic link in its place is refused.
FileDescriptor openLockFile(const std::string& path, std::uint32_t permissions);
// Opens a folder itself, to change or sync it through the descriptor.
FileDescriptor openFolder(const std::string& path);

// Opens a C stream as std::fopen does, for code that reads or writes through <cstdio>.
std::FILE* openStream(const std::string& path, const char* mode);

}  // namespace orv::posix
