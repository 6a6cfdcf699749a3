#include "Utils/Model/CoreUtils/System/ElevatedCommandArgs.h"
#include "Platform/Posix/AtomicFile.h"
#include "Platform/Posix/ReadAll.h"

#include <string_view>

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
    // Owner-only from the start, and published only under a free name: an existing file,
    // or a link put at the path, is never written through or replaced.
    orv::posix::AtomicFile out(file.string(), {0600, orv::posix::AtomicFile::Publish::noReplace});
    return out.write(bytes) && out.commit();
}

std::vector<InternationalString> read(const std::filesystem::path& file) {
    std::vector<InternationalString> items;
    const orv::posix::ReadResult read = orv::posix::readFile(file.string(), kMaxFileBytes);
    if (!read.ok()) {
        return items;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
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
