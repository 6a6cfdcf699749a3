#pragma once

#include "Platform/Posix/FileDescriptor.h"
#include "Platform/Posix/FileOpen.h"
#include "Platform/Posix/FileStatus.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv::posix {

// A path taken apart into its folder and the last name in it ("a/b" -> "a", "b";
// "b" -> ".", "b"; "/b" -> "/", "b"). The name is empty when the path ends in "/".
struct FolderAndName {
    std::string folder;
    std::string name;
};
FolderAndName splitFolderAndName(const std::string& path);

// A folder held open by its descriptor. Every entry is then made, opened, renamed and
// removed relative to it, so it lands in that very folder even when a name on the way
// there is replaced meanwhile (by a symbolic link to somewhere else, say), and a link
// inside the folder is followed only where a call says so.
//
// Calls that change the file system ask the test seam (FileCallInterceptor.h) first, as
// the path-based wrappers do, with the entry's path. Each reports failure with errno set.
class FolderHandle {
public:
    FolderHandle() = default;  // none: isOpen() is false

    // Opens the folder that a path names; links in the path are followed, as they are the
    // caller's. A folder that may be entered but not read is still opened, for making and
    // naming files in it: only listing and syncing it fail then.
    static FolderHandle open(const std::string& path);
    // Opens a folder inside this one, never through a symbolic link: ELOOP or ENOTDIR when
    // a link or anything else but a folder holds the name. With createWith, a missing one is
    // made first, with those permissions less the umask.
    FolderHandle openSubfolder(const std::string& name, std::optional<std::uint32_t> createWith) const;
    // A second handle on the same open folder, with a descriptor of its own.
    FolderHandle duplicate() const;

    bool isOpen() const noexcept { return m_fd.valid(); }
    int descriptor() const noexcept { return m_fd.get(); }
    // The path it was opened by, for messages and the seam.
    const std::string& path() const noexcept { return m_path; }
    std::string pathOf(const std::string& name) const;

    // What the folder records of one entry; Links::refuse describes a link itself.
    std::optional<FileStatus> statusOf(const std::string& name, Links links) const;
    // Every name in the folder but "." and ".."; empty when it cannot be listed.
    std::vector<std::string> entryNames() const;

    // Creates a new file, failing with EEXIST when the name is taken, by a link too. Its
    // permissions are the ones given less the umask; it is open for reading and writing.
    // The seam is not asked here: the caller asks for the step it stands for.
    FileDescriptor createNewFile(const std::string& name, std::uint32_t permissions) const;
    // Opens an entry for reading without following a link at its name or waiting on a pipe.
    FileDescriptor openForReading(const std::string& name) const;

    // Gives an entry a new name in this folder, replacing whatever held it.
    bool renameReplacing(const std::string& from, const std::string& to) const;
    // Gives an entry a new name only when nothing holds it yet (EEXIST otherwise), as one
    // step; EINVAL or ENOSYS where the file system cannot.
    bool renameNoReplace(const std::string& from, const std::string& to) const;
    // Gives a file a second name, never replacing one (EEXIST).
    bool addName(const std::string& existing, const std::string& added) const;
    // Removes a name that is not a folder (a link goes, not what it names).
    bool removeFile(const std::string& name) const;
    // Makes the folder's entries (a file created, renamed or removed in it) durable.
    bool sync() const;

private:
    FolderHandle(FileDescriptor fd, std::string path) noexcept : m_fd(std::move(fd)), m_path(std::move(path)) {}

    FileDescriptor m_fd;
    std::string m_path;
};

}  // namespace orv::posix
