#pragma once

#include "Utils/Model/Lists/Files/DirectoryList.h"

#include <deque>

// Collects the names of the plain files of a directory (no directories, no links to
// elsewhere), in the order the system lists them. Element i is the address of the i-th
// name, which stays where it is while names are added.
class FilesInDirList : public DirectoryList {
public:
    void* getElementAt(int index) const override;
    int getSize() const override { return static_cast<int>(m_names.size()); }
    void clear() override;

    const std::deque<InternationalString>& getNames() const { return m_names; }

protected:
    void addElement(const DirectoryEntry* pEntry, const char16_t* pDirectory) override;

private:
    // A deque, so that the element pointers listeners keep survive later additions.
    std::deque<InternationalString> m_names;
};
