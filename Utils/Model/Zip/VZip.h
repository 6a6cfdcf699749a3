#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>
#include <memory>
#include <vector>

class NameFilter;
class ZipArchive;

// The system's zip archives: makes, reads and unpacks them, optionally with the
// traditional zip encryption. Every failure is raised as a ZipException with a user text.
//
// Additions go to the archive file when it is closed (explicitly or by the destructor);
// `close` raises when that final write fails, the destructor logs it.
//
// Archives are untrusted input: extraction refuses entries that would land outside the
// target folder (absolute names, "..", symbolic links) and entries that declare more
// than getMaxEntrySize() bytes.
class VZip {
public:
    enum OpenMode {
        openExisting = 0,  // an existing archive, for reading and adding
        openReadOnly = 1,  // an existing archive, read-only
        createNew = 2,     // a new archive file (an existing file is replaced)
    };

    // Largest entry that extraction accepts, by default.
    static constexpr std::uint64_t defaultMaxEntrySize = 1ULL << 30;

    VZip();
    VZip(const VZip&) = delete;
    VZip& operator=(const VZip&) = delete;
    virtual ~VZip();

    void open(const InternationalString& archivePath, OpenMode mode);
    void close();
    bool isOpen() const;
    InternationalString getArchivePath() const;

    // Entries added afterwards are encrypted with the traditional zip encryption, and
    // encrypted entries are read with this password. An empty password turns it off.
    void setEncrytionPassword(const InternationalString& password);

    // Adds the file at path under its bare file name.
    bool addNewFile(const InternationalString& path);
    // Adds the file at path under nameInArchive, or under its own path when that is null.
    void writeFileToFile(const InternationalString& path, const InternationalString* nameInArchive);
    // Adds a new entry holding bytes; an empty vector adds nothing; an existing entry of
    // that name is not replaced.
    void writeBufferToFile(const char16_t* name, const std::vector<std::uint8_t>& bytes);
    void extractFileToBuffer(const InternationalString& name, std::vector<std::uint8_t>& bytes);
    // Writes the entry into targetDirectory under its file name without its folders.
    void extractFileToFile(const InternationalString& name, const InternationalString& targetDirectory);
    // Extracts every entry the filter accepts (all when it is null), recreating the
    // entries' folders under targetDirectory.
    void extractAllFilesToDirectory(const InternationalString& targetDirectory, NameFilter* filter);
    // Appends the name of every entry, in the archive's order.
    void getFileNames(std::vector<InternationalString>& names) const;

    void setMaxEntrySize(std::uint64_t bytes) { m_maxEntrySize = bytes; }
    std::uint64_t getMaxEntrySize() const { return m_maxEntrySize; }

private:
    std::unique_ptr<ZipArchive> m_pArchive;
    std::uint64_t m_maxEntrySize = defaultMaxEntrySize;
};
