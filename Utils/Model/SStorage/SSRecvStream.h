#pragma once

#include "Utils/Model/Streams/RecvStream.h"

class InternationalString;
class SSOpenFile;
class SStorageFile;

// A receive stream holding the whole content of one stream of a compound file, read
// when it is made. Raises SSStreamException when the stream cannot be read.
class SSRecvStream : public RecvStream {
public:
    // The stream of that name in the storage file's current directory.
    SSRecvStream(SStorageFile& file, const InternationalString& streamName);
    // The content of an open file, read from its position as one block of the stream's
    // size: a position past the start brings fewer bytes and raises (with a success
    // code). The open file stays the caller's.
    explicit SSRecvStream(SSOpenFile& openFile);
    ~SSRecvStream() override;

private:
    void readFrom(SSOpenFile& openFile);
};
