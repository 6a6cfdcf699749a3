#include "Utils/Model/CoreUtils/Files/DirectoryReader.h"

#include "Utils/Model/CoreUtils/Files/NativePath.h"
#include "Utils/Model/Base/TextScan.h"

#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <utility>

namespace {

struct DirCloser {
    void operator()(DIR* dir) const noexcept { ::closedir(dir); }
};

DirectoryEntry describeEntry(int dirFd, const char* nativeName, InternationalString name) {
    DirectoryEntry entry;
    entry.name = std::move(name);
    struct stat info {};
    if (::fstatat(dirFd, nativeName, &info, AT_SYMLINK_NOFOLLOW) == 0) {
        entry.isSymbolicLink = S_ISLNK(info.st_mode);
        entry.isDirectory = S_ISDIR(info.st_mode);
        entry.isReadOnly = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
        entry.size = static_cast<std::uint64_t>(info.st_size);
        entry.modificationTime = static_cast<std::int64_t>(info.st_mtim.tv_sec);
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
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(toNativePath(m_directoryPath).c_str()));
    if (!dir) {
        return;
    }
    const int dirFd = ::dirfd(dir.get());
    while (const dirent* found = ::readdir(dir.get())) {
        InternationalString name = InternationalString::fromUtf8(found->d_name);
        if (!matchesPattern(name, pattern)) {
            continue;
        }
        if (!readerCanContinue()) {
            return;
        }
        const DirectoryEntry entry = describeEntry(dirFd, found->d_name, std::move(name));
        addElement(&entry, pDirectory);
    }
}
