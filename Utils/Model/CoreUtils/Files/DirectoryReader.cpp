#include "Utils/Model/CoreUtils/Files/DirectoryReader.h"

#include "Platform/Posix/DirectoryStream.h"
#include "Utils/Model/CoreUtils/Files/NativePath.h"
#include "Utils/Model/Base/TextScan.h"

#include <utility>

namespace {

// An entry whose status cannot be read (removed meanwhile) is still reported, by name only.
DirectoryEntry describeEntry(const orv::posix::DirectoryStream& dir, const std::string& nativeName,
                             InternationalString name) {
    DirectoryEntry entry;
    entry.name = std::move(name);
    if (const std::optional<orv::posix::EntryStatus> status = dir.status(nativeName)) {
        entry.isSymbolicLink = status->type == orv::posix::EntryType::SymbolicLink;
        entry.isDirectory = status->type == orv::posix::EntryType::Directory;
        entry.isReadOnly = status->isReadOnly;
        entry.size = status->size;
        entry.modificationTime = status->modificationTime;
    }
    return entry;
}

}  // namespace

bool DirectoryReader::matchesPattern(std::u16string_view name, std::u16string_view pattern) {
    if (pattern.find_first_of(u"/\\") != std::u16string_view::npos) {
        return false;
    }
    if (pattern == u"*.*") {
        return true;  // every name, with or without an extension
    }
    // Iterative wild-card match with back-tracking to the last "*".
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starPattern = std::u16string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || TextScan::asciiLower(pattern[p]) == TextScan::asciiLower(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starPattern = p++;
            starName = n;
        } else if (starPattern != std::u16string_view::npos) {
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') {
        ++p;
    }
    return p == pattern.size();
}

bool DirectoryReader::readDirectory(const char16_t* pDirectory, const char16_t* pPatterns) {
    m_directoryPath = InternationalString(pDirectory);
    if (m_directoryPath.empty()) {
        m_directoryPath = u"./";
    } else if (m_directoryPath.back() != u'/') {
        m_directoryPath += u'/';
    }
    const std::u16string_view patterns = pPatterns != nullptr ? std::u16string_view(pPatterns) : u"*.*";
    std::size_t start = 0;
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(u'|', start);
        if (end == std::u16string_view::npos) {
            end = patterns.size();
        }
        const std::u16string_view pattern = patterns.substr(start, end - start);
        if (pattern.empty()) {
            break;
        }
        readPattern(pattern, pDirectory);
        start = end + 1;
    }
    return true;
}

void DirectoryReader::readPattern(std::u16string_view pattern, const char16_t* pDirectory) {
    orv::posix::DirectoryStream dir(toNativePath(m_directoryPath));
    while (const std::optional<orv::posix::DirectoryStreamEntry> found = dir.next()) {
        InternationalString name = InternationalString::fromUtf8(found->name);
        if (!matchesPattern(name, pattern)) {
            continue;
        }
        if (!readerCanContinue()) {
            return;
        }
        const DirectoryEntry entry = describeEntry(dir, found->name, std::move(name));
        addElement(&entry, pDirectory);
    }
}
