#pragma once

#include "Platform/Posix/FileDescriptor.h"
#include "Platform/Posix/FolderHandle.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace orv::posix {

// The permissions of a new file that asks for none: 0666 less the process's umask.
std::uint32_t defaultFilePermissions();
// The process's umask, read once from /proc/self/status (022 when that cannot be read).
// It is never set to find it out: umask() alone cannot read the mask without changing it,
// and a file another thread created meanwhile would get the wrong permissions.
std::uint32_t processUmask();

// Saves one file so that its old content survives any failure, and no one ever sees a
// partial new one or one with wider permissions than asked for:
// - the bytes go to a new temporary file ".<name>.XXXXXX" in the target's folder, made
//   close-on-exec and given its final permissions before the first byte is written;
// - every write is checked; commit() syncs the file, checks its close, then publishes it
//   under the target's name (rename, or a step that never replaces an existing name) and
//   syncs the folder, so that the new name survives a power cut too;
// - a writer that is not committed, or whose commit failed, removes its temporary file;
// - the temporary file stays locked (flock) as long as it has its name, which marks it as
//   a live writer's; each save first removes the temporary files of its name that writers
//   killed before they could remove them left behind (see AtomicFileTemporary.h).
// Every file call is made relative to the target's folder, opened once: a name on the way
// to it that is replaced by a link meanwhile leads no byte elsewhere.
// The first failure is kept as an errno value; later writes and the commit then fail.
class AtomicFile {
public:
    enum class Publish {
        replace,    // takes the place of whatever holds the name
        noReplace,  // fails with EEXIST when the name is taken, even if it was taken meanwhile
    };
    struct Options {
        // The new file's permissions. None: those of the file it replaces, else
        // defaultFilePermissions().
        std::optional<std::uint32_t> permissions;
        Publish publish = Publish::replace;
    };

    explicit AtomicFile(std::string target) : AtomicFile(std::move(target), Options{}) {}
    AtomicFile(std::string target, const Options& options);
    // Saves the file of that name in an open folder (see FolderHandle: a symbolic link that
    // takes the folder's place afterwards is not followed). target() is the folder's path
    // and the name.
    AtomicFile(const FolderHandle& folder, const std::string& name, const Options& options);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // True while the temporary file is there and nothing has failed.
    bool isOpen() const noexcept { return m_fd.valid() && m_error == 0; }
    // The errno of the first failure; 0 when there was none.
    int error() const noexcept { return m_error; }
    const std::string& target() const noexcept { return m_target; }
    // The temporary file's descriptor (to lock it, say); -1 once closed.
    int descriptor() const noexcept { return m_fd.get(); }

    bool write(const void* data, std::size_t size);
    bool write(std::string_view bytes) { return write(bytes.data(), bytes.size()); }
    // Moves the write position, for formats that go back to fill in a header.
    bool seekTo(std::uint64_t offset);

    // Syncs, closes and publishes; true only when the target now holds every byte written.
    bool commit();
    // As commit(), but keeps the published file open and hands its descriptor over, with
    // its exclusive flock and any other lock taken on it; invalid on failure. Its close,
    // which drops the lock, is then the caller's.
    FileDescriptor commitAndKeepOpen();
    // Removes the temporary file; the target stays as it was.
    void discard() noexcept;

private:
    void open(const std::string& name, const Options& options);
    void fail(int error) noexcept;
    bool syncFile();
    bool publish();

    std::string m_target;
    FolderHandle m_folder;
    std::string m_name;      // in m_folder
    std::string m_tempName;  // in m_folder; empty once published or removed
    Publish m_publish;
    FileDescriptor m_fd;
    // A second descriptor of the temporary file, which keeps its lock after m_fd is closed
    // and until the file has left its temporary name.
    FileDescriptor m_liveMark;
    int m_error = 0;
};

using AtomicFileOptions = AtomicFile::Options;

}  // namespace orv::posix
