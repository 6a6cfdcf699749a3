#include "Platform/Posix/FileOpen.h"

#include <fcntl.h>

#include <algorithm>

namespace orv::posix {

FileDescriptor openForReading(const std::string& path, Links links) {
    const int noFollow = links == Links::refuse ? O_NOFOLLOW : 0;
    return FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | noFollow));
}

FileDescriptor openForUpdate(const std::string& path) {
    return FileDescriptor(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK));
}

FileDescriptor openForAppending(const std::string& path, std::uint32_t permissions) {
    return FileDescriptor(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                                 static_cast<mode_t>(permissions)));
}

FileDescriptor openLockFile(const std::string& path, std::uint32_t permissions) {
    return FileDescriptor(
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, static_cast<mode_t>(permissions)));
}

FileDescriptor openFolder(const std::string& path) {
    return FileDescriptor(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

std::FILE* openStream(const std::string& path, const char* mode) {
    // "e" adds close-on-exec, as for every descriptor opened here; it goes before any
    // ",ccs=" part, which must come last.
    std::string withCloseOnExec(mode);
    withCloseOnExec.insert(std::min(withCloseOnExec.find(','), withCloseOnExec.size()), 1, 'e');
    return std::fopen(path.c_str(), withCloseOnExec.c_str());
}

}  // namespace orv::posix
