#include "Utils/Model/LogFiles/RolloverTask.h"

#include "Platform/Posix/FileSystem.h"

#include <exception>

#include "Utils/Model/LogFiles/LogArchiver.h"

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

const std::vector<InternationalString>& RolloverTask::findMonthlyFiles(const char16_t* extension) {
    m_found.clear();
    const InternationalString pattern = m_baseName + u"-??\?\?-*." + extension;
    readDirectory(m_directory.c_str(), pattern.c_str());
    return m_found;
}

void RolloverTask::archiveTextFiles() {
    m_archivingPass = true;
    for (const InternationalString& name : findMonthlyFiles(u"txt")) {
        const InternationalString path = LogFileNames::joinPath(m_directory, name);
        const auto month = LogFileNames::archiveMonth(name);
        if (path == m_currentFilePath || (month && *month >= m_currentMonth)) {
            continue;
        }
        if (LogArchiver::addFileToArchive(LogFileNames::withExtension(path, u"zip"), path)) {
            orv::posix::removeFile(path.toUtf8());
        }
    }
}

void RolloverTask::deleteOldArchives() {
    m_archivingPass = false;
    for (const InternationalString& name : findMonthlyFiles(u"zip")) {
        const auto month = LogFileNames::archiveMonth(name);
        if (month && *month < m_cutoff) {
            orv::posix::removeFile(LogFileNames::joinPath(m_directory, name).toUtf8());
        }
    }
}
