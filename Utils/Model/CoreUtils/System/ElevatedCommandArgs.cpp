#include "Utils/Model/CoreUtils/System/ElevatedCommandArgs.h"
#include "Platform/Posix/FdIo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

namespace ElevatedCommandArgs {

namespace {

bool holdsLineBreak(const InternationalString& item) {
    return item.find(u'\n') != InternationalString::npos || item.find(u'\r') != InternationalString::npos;
}

}  // namespace

bool write(const std::filesystem::path& file, const InternationalString& command,
           const std::vector<InternationalString>& arguments) {
    std::string bytes;
    if (holdsLineBreak(command)) {
        return false;
    }
    bytes += command.toUtf8() + "\n";
    for (const InternationalString& argument : arguments) {
        if (holdsLineBreak(argument)) {
            return false;
        }
        bytes += argument.toUtf8() + "\n";
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const bool written = orv::posix::writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written) {
        ::unlink(file.c_str());
        return false;
    }
    return true;
}

std::vector<InternationalString> read(const std::filesystem::path& file) {
    std::vector<InternationalString> items;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return items;
    }
    std::string bytes(kMaxFileBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxFileBytes) {
        return items;
    }
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        std::string_view line(bytes.data() + pos, end - pos);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        items.push_back(InternationalString::fromUtf8(line));
        pos = end + 1;
    }
    return items;
}

}  // namespace ElevatedCommandArgs
