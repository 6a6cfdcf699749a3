#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <cstddef>
#include <string>
#include <string_view>

// Saves a file so that the old content survives any failure: the bytes go to a
// temporary file in the target's folder, every write and the close are checked, and
// only a complete file is renamed over the target. A writer that is not committed
// removes its temporary file.
class SafeFileWriter {
public:
    explicit SafeFileWriter(const InternationalString& path);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // False once any write failed; later writes are ignored.
    bool write(std::string_view bytes);
    // Flushes, closes and renames; true only when the target now holds every byte written.
    bool commit();
    // The errno of the first failure, 0 when there was none.
    int getError() const { return m_error; }

    // Writes the whole byte string as the new content of the file.
    static bool saveFile(const InternationalString& path, std::string_view bytes, int* pError = nullptr);

private:
    void fail(int error);
    void discard();

    std::string m_target;
    std::string m_tempPath;
    int m_fd = -1;
    int m_error = 0;
};
