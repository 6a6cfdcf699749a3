#include "RolloverTask.h"

#include <cstdio>
#include <exception>

#include "Utils/Model/CoreUtils/LogFiles/LogArchiver.h"

RolloverTask::RolloverTask(InternationalString directory, InternationalString baseName,
                           InternationalString currentFilePath, LogFileNames::YearMonth currentMonth,
                           LogFileNames::YearMonth cutoff)
    : m_directory(std::move(directory)),
      m_baseName(std::move(baseName)),
      m_currentFilePath(std::move(currentFilePath)),
      m_currentMonth(currentMonth),
      m_cutoff(cutoff) {}

RolloverTask::~RolloverTask() = default;

void RolloverTask::addElement(const DirectoryEntry* pEntry, const char16_t* /*pDirectory*/) {
    // Only plain files: a link that matches the pattern is neither archived nor deleted.
    if (pEntry != nullptr && !pEntry->isDirectory && !pEntry->isSymbolicLink) {
        m_found.push_back(pEntry->name);
    }
}

void RolloverTask::run() {
    try {
        archiveTextFiles();
        deleteOldArchives();
    } catch (...) {
        // The archiving thread has no one to report to: the files stay for the next rollover.
    }
}

void RolloverTask::archiveTextFiles() {
    m_archivingPass = true;
    m_found.clear();
    const InternationalString pattern = m_baseName + u"-??\?\?-*.txt";
    readDirectory(m_directory.c_str(), pattern.c_str());
    for (const InternationalString& name : m_found) {
        const InternationalString path = LogFileNames::joinPath(m_directory, name);
        const auto month = LogFileNames::archiveMonth(name);
        if (path == m_currentFilePath || (month && *month >= m_currentMonth)) {
            continue;
        }
        if (LogArchiver::addFileToArchive(LogFileNames::withExtension(path, u"zip"), path)) {
            std::remove(path.toUtf8().c_str());
        }
    }
}

void RolloverTask::deleteOldArchives() {
    m_archivingPass = false;
    m_found.clear();
    const InternationalString pattern = m_baseName + u"-??\?\?-*.zip";
    readDirectory(m_directory.c_str(), pattern.c_str());
    for (const InternationalString& name : m_found) {
        const auto month = LogFileNames::archiveMonth(name);
        if (month && *month < m_cutoff) {
            std::remove(LogFileNames::joinPath(m_directory, name).toUtf8().c_str());
        }
    }
}
