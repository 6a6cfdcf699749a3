#pragma once

#include "Utils/Model/CoreUtils/Files/DirectoryList.h"

#include <list>

// Collects the names of the plain files of a directory (no directories, no links to
// elsewhere), in the order the system lists them.
class FilesInDirList : public DirectoryList {
public:
    void* getElementAt(int /*index*/) const override { return nullptr; }
    int getSize() const override { return static_cast<int>(m_names.size()); }
    void clear() override { m_names.clear(); }

    const std::list<InternationalString>& getNames() const { return m_names; }

protected:
    void addElement(const DirectoryEntry* pEntry, const char16_t* pDirectory) override;

private:
    std::list<InternationalString> m_names;
};
