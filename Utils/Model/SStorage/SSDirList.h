#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>
#include <memory>
#include <vector>

// The element types of a compound file.
inline constexpr std::uint32_t STGTY_STORAGE = 1;  // a storage: a directory
inline constexpr std::uint32_t STGTY_STREAM = 2;   // a stream: a file

// One element of a compound-file directory.
struct SSFileInfo {
    static constexpr std::uint32_t typeStorage = STGTY_STORAGE;
    static constexpr std::uint32_t typeStream = STGTY_STREAM;

    InternationalString name;
    std::uint32_t type = 0;
    // The low 32 bits of the element's size.
    std::uint32_t size = 0;
    // Windows FILETIME values (100-nanosecond steps since 1601-01-01 UTC); zero for streams.
    std::uint64_t creationTime = 0;
    std::uint64_t modificationTime = 0;
};

// A directory listing in the order in which the compound file enumerated it.
class SSDirList {
public:
    using EntryList = std::vector<std::unique_ptr<SSFileInfo>>;

    SSDirList() = default;
    SSDirList(const SSDirList&) = delete;
    SSDirList& operator=(const SSDirList&) = delete;
    ~SSDirList() = default;

    void clear() { m_list.clear(); }
    EntryList& getList() { return m_list; }
    const EntryList& getList() const { return m_list; }

    // True when a stream has exactly this name (case-sensitive).
    bool doesFileExist(const InternationalString& name) const {
        return doesEntryExist(name, SSFileInfo::typeStream);
    }
    std::size_t getSubDirectoryCount() const { return getEntryCount(SSFileInfo::typeStorage); }
    // The name of the first storage, or null when there is none.
    const InternationalString* getFirstDirectoryName() const {
        return getFirstEntryName(SSFileInfo::typeStorage);
    }

private:
    bool doesEntryExist(const InternationalString& name, std::uint32_t type) const;
    std::size_t getEntryCount(std::uint32_t type) const;
    const InternationalString* getFirstEntryName(std::uint32_t type) const;

    EntryList m_list;
};
