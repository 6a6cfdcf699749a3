#pragma once

#include <string>

// Folders that hold secrets: others may read their names but never add, replace, remove
// or rename a file in them (no write permission for group and others).
namespace orv::posix {

// Takes write permission for group and others off the folder when this process owns it,
// through its descriptor (the folder checked is the folder changed); true when the folder
// is then closed to others' writes.
bool closeFolderToOthers(const std::string& path);

// Creates the folder and its missing parents, each without write permission for others
// whatever the umask, then closes the folder as above; true when it is closed.
bool makeFolderClosedToOthers(const std::string& path);

}  // namespace orv::posix
