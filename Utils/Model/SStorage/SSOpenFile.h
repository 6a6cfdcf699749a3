#pragma once

#include "Utils/Model/SStorage/StorageResult.h"
#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>

class CfbEntry;
class SendStream;
class SStorageFile;

// One stream of a compound file, addressed by its path, with a read/write position of its
// own. It holds no open handle: each operation finds the stream afresh. Made only by
// SStorageFile::createFile. When its storage file goes first, it is detached and every
// operation fails with E_FAIL.
class SSOpenFile {
public:
    SSOpenFile(const SSOpenFile&) = delete;
    SSOpenFile& operator=(const SSOpenFile&) = delete;
    virtual ~SSOpenFile();

    // Writes all unread bytes of stream at the position and advances it by the count
    // written; the send stream is not changed.
    HRESULT writeFile(const SendStream& stream, std::uint32_t& written);
    HRESULT getIOPosition(std::uint32_t& position) const;
    // origin 0: from the start, 1: from the position, 2: from the end of the stream.
    HRESULT setIOPosition(int origin, std::int32_t offset);
    HRESULT getSize(std::uint32_t& size);
    HRESULT setSize(std::uint32_t size);

    const InternationalString& getPath() const { return m_path; }

protected:
    friend class SSRecvStream;
    // Reads up to count bytes at the position into buffer and advances the position.
    HRESULT readFile(void* buffer, std::uint32_t count, std::uint32_t& read);

private:
    friend class SStorageFile;
    SSOpenFile(SStorageFile& owner, InternationalString path, std::size_t namePosition);

    HRESULT findStream(CfbEntry*& stream);
    void detach() { m_owner = nullptr; }

    SStorageFile* m_owner;
    InternationalString m_path;
    std::size_t m_namePosition;
    std::uint32_t m_ioPosition = 0;
};
