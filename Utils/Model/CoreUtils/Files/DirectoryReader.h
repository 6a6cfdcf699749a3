#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>

// One entry found in a directory: what the readers learn of it without opening it.
// Symbolic links are reported as links and never as the directory or file they name,
// so no reader is led outside the folder it reads.
struct DirectoryEntry {
    InternationalString name;  // the name alone, without the directory
    bool isDirectory = false;
    bool isSymbolicLink = false;
    bool isReadOnly = false;
    std::uint64_t size = 0;
    std::int64_t modificationTime = 0;  // seconds since 1970-01-01 UTC
};

// Enumerates the entries of one directory that match a list of patterns and hands each
// to addElement of the derived class.
class DirectoryReader {
public:
    DirectoryReader() = default;
    DirectoryReader(const DirectoryReader&) = default;
    DirectoryReader(DirectoryReader&&) noexcept = default;
    DirectoryReader& operator=(const DirectoryReader&) = default;
    DirectoryReader& operator=(DirectoryReader&&) noexcept = default;
    virtual ~DirectoryReader() = default;

    // Patterns are separated by "|" and default to "*.*"; "*" and "?" are wild cards,
    // letters match regardless of case. An empty pattern ends the read. A pattern naming
    // another folder (holding a separator) matches nothing. Always true.
    bool readDirectory(const char16_t* pDirectory, const char16_t* pPatterns = nullptr);
    // The directory of the last read, ending in "/" ("./" for an empty one).
    const InternationalString& getDirectoryPath() const { return m_directoryPath; }

    // Whether a name matches one pattern as readDirectory matches it.
    static bool matchesPattern(std::u16string_view name, std::u16string_view pattern);

protected:
    // Called once per matching entry with the directory exactly as the caller passed it.
    virtual void addElement(const DirectoryEntry* pEntry, const char16_t* pDirectory) = 0;
    // Asked before each entry; false ends the enumeration of the current pattern.
    virtual bool readerCanContinue() { return true; }

private:
    void readPattern(std::u16string_view pattern, const char16_t* pDirectory);

    InternationalString m_directoryPath;
};
