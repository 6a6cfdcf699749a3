#pragma once

#include "Platform/Posix/AtomicFile.h"
#include "Utils/Model/Base/InternationalString.h"

#include <string_view>

// Saves a file so that the old content survives any failure: the bytes go to a
// temporary file in the target's folder, every write and the close are checked, and
// only a complete file is renamed over the target (see orv::posix::AtomicFile, which
// does the work). A writer that is not committed removes its temporary file.
//
// The new file keeps the permissions of the file it replaces, else gets 0666 less the
// umask, unless the options ask for others (0600 for a private file); they are set
// before the first byte is written and never widened later.
class SafeFileWriter {
public:
    using Options = orv::posix::AtomicFileOptions;

    explicit SafeFileWriter(const InternationalString& path) : SafeFileWriter(path, Options{}) {}
    SafeFileWriter(const InternationalString& path, const Options& options);
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    bool isOpen() const { return m_file.isOpen(); }
    // False once any write failed; later writes are ignored.
    bool write(std::string_view bytes) { return m_file.write(bytes); }
    // Flushes, closes and renames; true only when the target now holds every byte written.
    bool commit() { return m_file.commit(); }
    // The errno of the first failure, 0 when there was none.
    int getError() const { return m_file.error(); }

    // Writes the whole byte string as the new content of the file.
    static bool saveFile(const InternationalString& path, std::string_view bytes, int* pError = nullptr);
    static bool saveFile(const InternationalString& path, std::string_view bytes, const Options& options,
                         int* pError = nullptr);

private:
    orv::posix::AtomicFile m_file;
};
