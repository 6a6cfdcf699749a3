#pragma once

#include "Utils/Model/SStorage/StorageResult.h"

#include <memory>
#include <string>

class CfbEntry;

// A compound file on disk, held whole in memory while it is open.
//
// The file is locked exclusively (flock) for as long as the object lives, so that one
// holder at a time, in this or any other process, can have it open. Every change is
// saved at once (direct mode) by writing a new version 3 file next to it and renaming
// it over the old one; the new file is locked before it takes the old one's place. A
// change whose save fails is taken back, so that the tree always matches the disk file.
class CompoundFile {
public:
    enum class CreateMode { failIfExists, replace };

    ~CompoundFile();
    CompoundFile(const CompoundFile&) = delete;
    CompoundFile& operator=(const CompoundFile&) = delete;

    // Creates an empty compound file at path.
    static HRESULT create(const std::string& path, CreateMode mode, std::unique_ptr<CompoundFile>& out);
    // Opens an existing compound file; readOnly chooses read-only access.
    static HRESULT open(const std::string& path, bool readOnly, std::unique_ptr<CompoundFile>& out);

    CfbEntry& root() { return *m_root; }
    bool isReadOnly() const { return m_readOnly; }
    // Writes the tree to disk; STG_E_ACCESSDENIED when opened read-only. When the write
    // fails, the tree returns to what the file holds (references into it become stale).
    HRESULT save();

private:
    CompoundFile(std::string path, int lockedFd, bool readOnly, std::unique_ptr<CfbEntry> root);
    // Writes the tree to a new locked temporary file beside the target; gives its
    // descriptor and name.
    static HRESULT writeTemporary(const std::string& path, const CfbEntry& root, int& fd,
                                  std::string& tempPath);
    // Reads and parses the whole file behind fd.
    static HRESULT readTree(int fd, std::unique_ptr<CfbEntry>& root);
    void takeBackUnsavedChange();

    std::string m_path;
    int m_fd = -1;
    bool m_readOnly = false;
    std::unique_ptr<CfbEntry> m_root;
};
