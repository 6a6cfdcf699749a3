#include "Utils/Model/LogFiles/ListLogFiles.h"

#include "Utils/Model/LogFiles/LogFileNames.h"

ListLogFiles::ListLogFiles(InternationalString directory, InternationalString pattern)
    : m_directory(std::move(directory)), m_pattern(std::move(pattern)) {}

ListLogFiles::~ListLogFiles() = default;

const std::list<InternationalString>& ListLogFiles::read() {
    m_files.clear();
    readDirectory(m_directory.c_str(), m_pattern.c_str());
    return m_files;
}

void ListLogFiles::addElement(const DirectoryEntry* pEntry, const char16_t* /*pDirectory*/) {
    if (pEntry != nullptr && !pEntry->isDirectory) {
        m_files.push_back(LogFileNames::joinPath(m_directory, pEntry->name));
    }
}
