#pragma once

#include "Utils/Model/SStorage/SStorageFile.h"

#include <memory>

class SSOpenFile;

// The compound file of a configuration: a structured-storage file that opens its named
// streams in the current directory.
class VFile : public SStorageFile {
public:
    // Stream open modes of openFile.
    static constexpr int createForWriting = createReplace;
    static constexpr int openForReading = openExisting;

    using SStorageFile::SStorageFile;

    // Opens (openForReading) or creates, replacing an existing one (createForWriting), the
    // named stream of the current directory; file is null on failure.
    HRESULT openFile(const InternationalString& name, int mode, std::unique_ptr<SSOpenFile>& file) {
        return createFile(name, mode, file);
    }
};
