#pragma once

#include <list>

#include "Utils/Model/CoreUtils/Files/DirectoryReader.h"
#include "Utils/Model/Base/InternationalString.h"

// The full paths of the entries of one directory that match a pattern, in the order the
// directory reader finds them.
class ListLogFiles : public DirectoryReader {
public:
    ListLogFiles(InternationalString directory, InternationalString pattern);
    ~ListLogFiles() override;

    const std::list<InternationalString>& read();

protected:
    void addElement(const DirectoryEntry* pEntry, const char16_t* pDirectory) override;

private:
    InternationalString m_directory;
    InternationalString m_pattern;
    std::list<InternationalString> m_files;
};
