#include "Utils/Model/CoreUtils/Files/FilesInDirList.h"

void FilesInDirList::addElement(const DirectoryEntry* pEntry, const char16_t* /*pDirectory*/) {
    if (!pEntry->isDirectory && !pEntry->isSymbolicLink) {
        m_names.push_back(pEntry->name);
    }
}
