#pragma once

#include <vector>

#include "Utils/Model/CoreUtils/Files/DirectoryReader.h"
#include "Utils/Model/LogFiles/LogFileNames.h"
#include "Utils/Model/Base/InternationalString.h"

// The work of one archiving thread after a monthly rollover: every older monthly text file
// goes into its month's zip archive (and is deleted once the archive really holds it), then
// archives of months before the cutoff are deleted. It works on its own copies of the names
// and never touches the file in use, nor a file of its own month or later: an archiving
// thread that runs late must not take the file that a later month's rollover put in use.
class RolloverTask : public DirectoryReader {
public:
    RolloverTask(InternationalString directory, InternationalString baseName, InternationalString currentFilePath,
                 LogFileNames::YearMonth currentMonth, LogFileNames::YearMonth cutoff);
    ~RolloverTask() override;

    // Both passes; never raises and reports nothing.
    void run();

protected:
    void addElement(const DirectoryEntry* pEntry, const char16_t* pDirectory) override;

private:
    void archiveTextFiles();
    void deleteOldArchives();
    // The plain files "<base>-????-*.<extension>" of the directory, for one pass.
    const std::vector<InternationalString>& findMonthlyFiles(const char16_t* extension);

    InternationalString m_directory;
    InternationalString m_baseName;
    InternationalString m_currentFilePath;
    LogFileNames::YearMonth m_currentMonth;
    LogFileNames::YearMonth m_cutoff;
    bool m_archivingPass = true;
    std::vector<InternationalString> m_found;  // entry names of the pass under way
};
