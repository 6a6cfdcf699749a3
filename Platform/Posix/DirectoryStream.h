#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace orv::posix {

enum class EntryType { Unknown, Regular, Directory, SymbolicLink, Other };

// What the file system records for one entry. A symbolic link is described as the link
// itself, never as what it names, so no reader is led outside the folder it reads.
struct EntryStatus {
    EntryType type = EntryType::Unknown;
    bool isReadOnly = false;  // no write permission for the owner, the group or others
    std::uint64_t size = 0;
    std::int64_t modificationTime = 0;  // seconds since 1970-01-01 UTC
};

struct DirectoryStreamEntry {
    std::string name;  // the name alone, as the file system spells it
    EntryType type = EntryType::Unknown;
};

// One open directory whose entries are read one at a time, in the order the file system
// keeps them. The directory is closed when the stream goes.
class DirectoryStream {
public:
    // Opens the folder (a symbolic link to a folder is followed); see isOpen.
    explicit DirectoryStream(const std::string& folder);
    ~DirectoryStream();
    DirectoryStream(DirectoryStream&&) noexcept;
    DirectoryStream& operator=(DirectoryStream&&) noexcept;
    DirectoryStream(const DirectoryStream&) = delete;
    DirectoryStream& operator=(const DirectoryStream&) = delete;

    // False when the folder could not be opened; such a stream has no entries.
    bool isOpen() const noexcept;

    // The next entry, "." and ".." included, with its type (read without following a link);
    // nothing at the end of the directory or when reading it fails.
    std::optional<DirectoryStreamEntry> next();

    // The status of one entry of this directory, named without any folder; nothing when it
    // cannot be read (removed meanwhile, say) or the name holds a "/".
    std::optional<EntryStatus> status(const std::string& name) const;

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
};

}  // namespace orv::posix
