#pragma once

#include <functional>
#include <string>

namespace orv::posix {

// The calls that change the file system, as the atomic file and the file-system wrappers
// make them. Saves are built from these, so a test that fails or stops each of them in
// turn sees every state a save can leave behind.
enum class FileCall {
    createTemporary,  // a save's temporary file (path: the save's target)
    setPermissions,   // permissions changed through a descriptor (no path)
    write,            // bytes written to a save's temporary file (path: the save's target)
    syncFile,         // a save's temporary file synced (path: the save's target)
    closeFile,        // a save's temporary file closed (path: the save's target)
    rename,           // a file given a new name, replacing or not (path: the new name)
    removeFile,
    makeDirectory,
    syncFolder,
};

const char* fileCallName(FileCall call);

// A test seam: asked before each of the calls above is made, it returns 0 to let the
// call go on, or an errno value to fail it as the system would have, without making it
// (it may also end the process there, to leave the state a crash would leave). Nothing
// installs one outside tests; without one the calls cost a single atomic load more.
using FileCallInterceptor = std::function<int(FileCall call, const std::string& path)>;

// Installs the interceptor for the whole process (an empty function removes it) and
// returns the one it replaces.
FileCallInterceptor setFileCallInterceptor(FileCallInterceptor interceptor);

// For the wrappers: 0 when the call may go on, else the errno it fails with (errno is
// then set to it too).
int interceptFileCall(FileCall call, const std::string& path);

// Installs an interceptor for the length of a scope, then puts back the one it replaced.
class ScopedFileCallInterceptor {
public:
    explicit ScopedFileCallInterceptor(FileCallInterceptor interceptor)
        : m_previous(setFileCallInterceptor(std::move(interceptor))) {}
    ~ScopedFileCallInterceptor() { setFileCallInterceptor(std::move(m_previous)); }
    ScopedFileCallInterceptor(const ScopedFileCallInterceptor&) = delete;
    ScopedFileCallInterceptor& operator=(const ScopedFileCallInterceptor&) = delete;

private:
    FileCallInterceptor m_previous;
};

}  // namespace orv::posix
