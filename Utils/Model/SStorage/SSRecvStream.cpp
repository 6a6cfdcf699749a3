#include "Utils/Model/SStorage/SSRecvStream.h"

#include "Utils/Model/SStorage/SSOpenFile.h"
#include "Utils/Model/SStorage/SSStreamException.h"
#include "Utils/Model/SStorage/SStorageFile.h"

#include <vector>

SSRecvStream::SSRecvStream(SStorageFile& file, const InternationalString& streamName) {
    std::unique_ptr<SSOpenFile> openFile;
    const HRESULT result = file.createFile(streamName, SStorageFile::openExisting, openFile);
    if (failed(result)) {
        ORV_THROW(SSStreamException(result));
    }
    readFrom(*openFile);
}

SSRecvStream::SSRecvStream(SSOpenFile& openFile) {
    readFrom(openFile);
}

SSRecvStream::~SSRecvStream() = default;

void SSRecvStream::readFrom(SSOpenFile& openFile) {
    std::uint32_t size = 0;
    HRESULT result = openFile.getSize(size);
    if (failed(result)) {
        ORV_THROW(SSStreamException(result));
    }
    if (size == 0) {
        return;
    }
    std::vector<std::uint8_t> bytes(size);
    std::uint32_t read = 0;
    result = openFile.readFile(bytes.data(), size, read);
    if (failed(result) || read < size) {
        // A short read is routine for a stream read from inside: not logged.
        throw SSStreamException(result);
    }
    appendData(bytes);
}
