#include "Utils/Model/CoreUtils/System/ElevatedCommandArgs.h"
#include "Platform/Posix/AtomicFile.h"
#include "Platform/Posix/FileOpen.h"
#include "Platform/Posix/FileStatus.h"
#include "Platform/Posix/ReadAll.h"
#include "Platform/Process/ProcessIdentity.h"

#include <string_view>

namespace ElevatedCommandArgs {

namespace {

constexpr std::uint32_t kWritableByGroupOrOthers = 022;

bool holdsLineBreak(const InternationalString& item) {
    return item.find(u'\n') != InternationalString::npos || item.find(u'\r') != InternationalString::npos;
}

// The bytes of the argument file when it is one that only its owner could have written;
// none otherwise. Every check is made on the open descriptor: the file judged is the file read.
std::optional<std::vector<std::uint8_t>> readOwnersFile(const std::filesystem::path& file, std::uint32_t owner) {
    const orv::posix::FileDescriptor fd = orv::posix::openForReading(file.string(), orv::posix::Links::refuse);
    if (!fd.valid()) {
        return std::nullopt;
    }
    const std::optional<orv::posix::FileStatus> status = orv::posix::FileStatus::ofDescriptor(fd.get());
    if (!status || !status->isRegular() || status->owner() != owner ||
        (status->permissions() & kWritableByGroupOrOthers) != 0) {
        return std::nullopt;
    }
    orv::posix::ReadResult read = orv::posix::readAll(fd.get(), kMaxFileBytes);
    if (!read.ok()) {
        return std::nullopt;
    }
    return std::move(read.bytes);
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

std::vector<InternationalString> read(const std::filesystem::path& file, std::optional<std::uint32_t> owner) {
    std::vector<InternationalString> items;
    const std::optional<std::vector<std::uint8_t>> content =
        readOwnersFile(file, owner.value_or(static_cast<std::uint32_t>(orv::platform::effectiveUserId())));
    if (!content) {
        return items;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(content->data()), content->size());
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
