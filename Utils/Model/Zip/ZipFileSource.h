#pragma once

#include <string>

struct zip_source;
struct zip_error;

// A libzip source over an archive file on disk, for zip_open_from_source, in place of
// libzip's own file source: the archive is read through a descriptor, and a changed
// archive is saved as every other file is (orv::posix::AtomicFile: a temporary file in
// the same folder with the replaced archive's permissions from the start, every write
// checked, synced, then renamed over the old one). A write that fails or is discarded
// leaves the old archive and no temporary file.
namespace ZipFileSource {

// A missing file is an archive still to be created (when writable). Null on failure,
// with error set; the source is owned by the archive opened on it, or else is to be
// freed with zip_source_free.
zip_source* create(const std::string& path, bool writable, zip_error* error);

}  // namespace ZipFileSource
