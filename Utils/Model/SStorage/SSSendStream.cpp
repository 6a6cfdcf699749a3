#include "Utils/Model/SStorage/SSSendStream.h"

#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/SStorage/SSOpenFile.h"
#include "Utils/Model/SStorage/SSStreamException.h"
#include "Utils/Model/SStorage/SStorageFile.h"

#include <exception>

namespace {

std::unique_ptr<SSOpenFile> createStream(SStorageFile& file, const InternationalString& streamName) {
    std::unique_ptr<SSOpenFile> openFile;
    const HRESULT result = file.createFile(streamName, SStorageFile::createReplace, openFile);
    if (failed(result)) {
        ORV_THROW(SSStreamException(result));
    }
    return openFile;
}

}  // namespace

SSSendStream::SSSendStream(SStorageFile& file, const InternationalString& streamName)
    : m_ownedFile(createStream(file, streamName)), m_openFile(m_ownedFile.get()) {}

SSSendStream::SSSendStream(SSOpenFile& openFile) : m_openFile(&openFile) {}

SSSendStream::~SSSendStream() {
    if (std::uncaught_exceptions() > 0) {
        return;
    }
    try {
        flush();
    } catch (const BaseException& exception) {
        // A destructor cannot raise; the lost bytes must at least be on record.
        static const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"SSSendStream");
        if (logger->isErrorEnabled()) {
            logger->logEvent(
                VLogger::Error, u"SSSendStream::~SSSendStream", __LINE__,
                InternationalString(u"Unable to write the stream: ") + exception.getMessageAsString());
        }
    }
}

void SSSendStream::flush() {
    const std::int32_t size = getSize();
    if (size == 0) {
        return;
    }
    std::uint32_t written = 0;
    const HRESULT result = m_openFile->writeFile(*this, written);
    if (failed(result) || written < static_cast<std::uint32_t>(size)) {
        ORV_THROW(SSStreamException(result));
    }
    // What is on the file leaves the stream, so a later flush cannot write it again.
    skipData(size);
}
