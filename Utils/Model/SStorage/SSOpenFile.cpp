#include "Utils/Model/SStorage/SSOpenFile.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/SStorage/CfbEntry.h"
#include "Utils/Model/SStorage/SStorageFile.h"
#include "Utils/Model/Streams/SendStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {
// Streams are held in memory and counted in 32 signed bits by the byte streams.
constexpr std::uint64_t maxStreamSize = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
}  // namespace

SSOpenFile::SSOpenFile(SStorageFile& owner, InternationalString path, std::size_t namePosition)
    : m_owner(&owner), m_path(std::move(path)), m_namePosition(namePosition) {}

SSOpenFile::~SSOpenFile() {
    if (m_owner != nullptr) {
        m_owner->removeFromOpenFileList(this);
    }
}

HRESULT SSOpenFile::findStream(CfbEntry*& stream) {
    stream = nullptr;
    if (m_owner == nullptr) {
        return E_FAIL;
    }
    SStorageFile::StorageStack stores;
    HRESULT result = m_owner->openStorage(m_path, stores);
    if (failed(result)) {
        return result;
    }
    result = SStorageFile::openStream(*stores.back(), m_path.substr(m_namePosition), stream);
    SStorageFile::closeStorage(stores);
    return result;
}

HRESULT SSOpenFile::readFile(void* buffer, std::uint32_t count, std::uint32_t& read) {
    read = 0;
    CfbEntry* stream = nullptr;
    const HRESULT result = findStream(stream);
    if (failed(result)) {
        return result;
    }
    const std::size_t size = stream->data.size();
    if (m_ioPosition >= size || count == 0) {
        return S_OK;
    }
    const std::size_t n = std::min<std::size_t>(count, size - m_ioPosition);
    std::memcpy(buffer, stream->data.data() + m_ioPosition, n);
    read = static_cast<std::uint32_t>(n);
    m_ioPosition += read;
    return S_OK;
}

HRESULT SSOpenFile::writeFile(const SendStream& sendStream, std::uint32_t& written) {
    written = 0;
    CfbEntry* stream = nullptr;
    HRESULT result = findStream(stream);
    if (failed(result)) {
        return result;
    }
    const std::int32_t count = sendStream.getSize();
    if (count <= 0) {
        return S_OK;
    }
    result = m_owner->checkWritable();
    if (failed(result)) {
        return result;
    }
    const std::uint64_t end = static_cast<std::uint64_t>(m_ioPosition) + static_cast<std::uint64_t>(count);
    if (end > maxStreamSize) {
        return STG_E_MEDIUMFULL;
    }
    if (stream->data.size() < end) {
        stream->data.resize(static_cast<std::size_t>(end), 0);
    }
    std::memcpy(stream->data.data() + m_ioPosition, sendStream.getRawDataPtr(),
                static_cast<std::size_t>(count));
    result = m_owner->commitChange();
    if (failed(result)) {
        return result;
    }
    written = static_cast<std::uint32_t>(count);
    m_ioPosition += written;
    return S_OK;
}

HRESULT SSOpenFile::getIOPosition(std::uint32_t& position) const {
    position = m_ioPosition;
    return S_OK;
}

HRESULT SSOpenFile::setIOPosition(int origin, std::int32_t offset) {
    std::int64_t base = 0;
    switch (origin) {
        case 0:
            break;
        case 1:
            base = m_ioPosition;
            break;
        case 2: {
            std::uint32_t size = 0;
            const HRESULT result = getSize(size);
            if (failed(result)) {
                return result;
            }
            base = size;
            break;
        }
        default:
            VAssertDoAssertion(u"SSOpenFile::setIOPosition", __LINE__, "false");
            return E_FAIL;
    }
    const std::int64_t position = base + offset;
    if (position < 0 || position > std::numeric_limits<std::uint32_t>::max()) {
        return E_FAIL;
    }
    m_ioPosition = static_cast<std::uint32_t>(position);
    return S_OK;
}

HRESULT SSOpenFile::getSize(std::uint32_t& size) {
    size = 0;
    CfbEntry* stream = nullptr;
    const HRESULT result = findStream(stream);
    if (succeeded(result)) {
        size = static_cast<std::uint32_t>(stream->data.size());
    }
    return result;
}

HRESULT SSOpenFile::setSize(std::uint32_t size) {
    CfbEntry* stream = nullptr;
    HRESULT result = findStream(stream);
    if (failed(result)) {
        return result;
    }
    result = m_owner->checkWritable();
    if (failed(result)) {
        return result;
    }
    if (size > maxStreamSize) {
        return STG_E_MEDIUMFULL;
    }
    if (stream->data.size() == size) {
        return S_OK;
    }
    stream->data.resize(size, 0);
    return m_owner->commitChange();
}
