#pragma once

#include "Platform/Posix/AtomicFile.h"
#include "Platform/Posix/FileDescriptor.h"
#include "Utils/Model/SStorage/StorageResult.h"

#include <memory>
#include <string>

class CfbEntry;

// A compound file on disk, held whole in memory while it is open.
//
// The file is locked exclusively (flock) for as long as the object lives, so that one
// holder at a time, in this or any other process, can have it open. Every change is
// saved at once (direct mode) by writing a new version 3 file next to it and renaming
// it over the old one (orv::posix::AtomicFile); the new file is locked before its first
// byte is written, so it is locked when it takes the old one's place. A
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
    CompoundFile(std::string path, orv::posix::FileDescriptor lockedFd, bool readOnly, std::unique_ptr<CfbEntry> root);
    // Writes the tree as a new file, locked from the start, that takes path's name as
    // publish says; gives the published file's descriptor, still locked.
    static HRESULT writeLocked(const std::string& path, const CfbEntry& root, orv::posix::AtomicFile::Publish publish,
                               orv::posix::FileDescriptor& lockedFd);
    // Reads and parses the whole file behind fd.
    static HRESULT readTree(int fd, std::unique_ptr<CfbEntry>& root);
    void takeBackUnsavedChange();

    std::string m_path;
    orv::posix::FileDescriptor m_fd;
    bool m_readOnly = false;
    std::unique_ptr<CfbEntry> m_root;
};
