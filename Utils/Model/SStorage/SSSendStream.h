#pragma once

#include "Utils/Model/Streams/SendStream.h"

#include <memory>

class InternationalString;
class SSOpenFile;
class SStorageFile;

// A send stream whose bytes go to one stream of a compound file. flush writes what the
// stream holds at the open file's position and consumes it, so that bytes are never
// written twice; the destructor flushes what is left.
class SSSendStream : public SendStream {
public:
    // Creates or replaces the stream of that name in the storage file's current directory.
    SSSendStream(SStorageFile& file, const InternationalString& streamName);
    // Writes to an open file that stays the caller's.
    explicit SSSendStream(SSOpenFile& openFile);
    ~SSSendStream() override;

    // Raises SSStreamException when the write fails or writes fewer bytes than held.
    void flush();

private:
    std::unique_ptr<SSOpenFile> m_ownedFile;
    SSOpenFile* m_openFile;
};
