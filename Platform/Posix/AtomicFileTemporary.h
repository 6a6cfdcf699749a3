#pragma once

#include "Platform/Posix/FileDescriptor.h"
#include "Platform/Posix/FolderHandle.h"

#include <cstddef>
#include <string>
#include <string_view>

// The temporary files of saves (AtomicFile): ".<name>.XXXXXX" beside the target <name>,
// the X six letters or digits chosen at random.
//
// A writer holds an exclusive flock on its temporary file for as long as the file has that
// name. The system drops the lock when the process ends, however it ends, so the lock tells
// a live writer's file from one that a writer left behind when it was killed: the next save
// of the same name removes the latter, and never the former.
namespace orv::posix {

struct AtomicFileTemporary {
    FileDescriptor fd;  // open for reading and writing, close-on-exec, locked; invalid on failure
    std::string name;   // in the target's folder
};

// Whether a name is that of a temporary file of saves of the target name.
bool isTemporaryNameFor(std::string_view entry, std::string_view targetName);

// Creates a temporary file for a save of the target name in the folder, owner-only (0600
// less the umask), and locks it; on failure the descriptor is invalid and errno tells why.
AtomicFileTemporary createAtomicFileTemporary(const FolderHandle& folder, const std::string& targetName);

// Removes the temporary files that saves of the target name left in the folder when their
// process ended: regular files of this user that no live writer holds locked. Whatever it
// cannot check is left as it is. Returns how many it removed.
std::size_t removeStaleTemporaries(const FolderHandle& folder, const std::string& targetName);

}  // namespace orv::posix
