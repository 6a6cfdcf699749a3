#pragma once

#include "Utils/Model/SStorage/StorageResult.h"
#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>
#include <memory>
#include <vector>

class CfbEntry;
class CompoundFile;
class SSDirList;
class SSOpenFile;

// A compound file seen as a small file system: storages are directories, streams are
// files, and the file has a current directory. Paths inside the file begin with a
// backslash (the root) and end every directory name with one: "\", "\A\B\".
//
// Operations return Windows-style result codes (StorageResult.h). Every change goes to
// the disk file at once.
class SStorageFile {
public:
    // Open types of open() and createFile().
    static constexpr int createNew = 1;      // fail when it exists
    static constexpr int createReplace = 2;  // replace an existing one
    static constexpr int openExisting = 3;   // open an existing one

    // Access flags of the open mode.
    static constexpr std::uint32_t STGM_READ = 0x00;
    static constexpr std::uint32_t STGM_READWRITE = 0x02;
    static constexpr std::uint32_t STGM_SHARE_EXCLUSIVE = 0x10;

    // Longest path or name, in units (the terminator excluded).
    static constexpr std::size_t maxPathLength = 259;

    explicit SStorageFile(const InternationalString& systemFile);
    SStorageFile(const SStorageFile&) = delete;
    SStorageFile& operator=(const SStorageFile&) = delete;
    virtual ~SStorageFile();

    HRESULT open(int openType);

    std::uint32_t getOpenMode() const { return m_openMode; }
    bool isReadOnly() const { return m_openMode == (STGM_SHARE_EXCLUSIVE | STGM_READ); }
    void getSystemFilename(InternationalString& out) const { out = m_systemFile; }
    void getCurrentDirectory(InternationalString& out) const { out = m_currentPath; }

    HRESULT setCurrentDirectory(const InternationalString& path);
    // Creates or opens a stream of the current directory; on success out holds a new
    // open file for it, owned by the caller; on failure out is null.
    HRESULT createFile(const InternationalString& name, int openType, std::unique_ptr<SSOpenFile>& out);
    HRESULT deleteFile(const InternationalString& name);
    HRESULT deleteDirectory(const InternationalString& name);
    HRESULT renameFile(const InternationalString& oldName, const InternationalString& newName);
    HRESULT renameDirectory(const InternationalString& oldName, const InternationalString& newName);
    HRESULT createDirectory(const InternationalString& name);
    HRESULT getDirectoryList(SSDirList& list);

private:
    friend class SSOpenFile;
    using StorageStack = std::vector<CfbEntry*>;

    // Opens the storages along path (up to its last backslash) onto stores.
    HRESULT openStorage(const InternationalString& path, StorageStack& stores);
    static void closeStorage(StorageStack& stores);
    // The storage of the current directory, found as openStorage finds it; valid until
    // the next change of the file.
    HRESULT openCurrentStorage(CfbEntry*& storage);
    // Finds a stream of a storage.
    static HRESULT openStream(CfbEntry& storage, const InternationalString& name, CfbEntry*& stream);
    // The current storage when it holds an element of that name and may be changed.
    HRESULT openElementForChange(const InternationalString& name, CfbEntry*& storage);
    HRESULT deleteElement(const InternationalString& name);
    HRESULT renameElement(const InternationalString& oldName, const InternationalString& newName);
    // Saves a change to the disk file.
    HRESULT commitChange();
    HRESULT checkWritable() const;

    void addToOpenFileList(SSOpenFile* file);
    void removeFromOpenFileList(SSOpenFile* file);
    bool isOpenFileInList(const SSOpenFile* file) const;

    InternationalString m_systemFile;
    InternationalString m_currentPath;
    std::unique_ptr<CompoundFile> m_root;
    // The open files made by this file and still alive; they do not belong to it.
    std::vector<SSOpenFile*> m_openFileList;
    std::uint32_t m_openMode = 0;
};
