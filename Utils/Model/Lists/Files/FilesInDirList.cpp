#include "Utils/Model/Lists/Files/FilesInDirList.h"

#include "Utils/Model/Base/VAssert.h"

#include <utility>
#include <vector>

void* FilesInDirList::getElementAt(int index) const {
    if (index < 0 || index >= getSize()) {
        VAssertDoAssertion(u"FilesInDirList::getElementAt", __LINE__, "index >= 0 && index < getSize()");
        return nullptr;
    }
    // Elements go out untyped and writable, as from every list model.
    return const_cast<InternationalString*>(&m_names[static_cast<std::size_t>(index)]);
}

void FilesInDirList::clear() {
    if (m_names.empty()) {
        return;
    }
    // The names stay alive until the listeners have heard which elements went.
    std::deque<InternationalString> removed = std::move(m_names);
    m_names.clear();
    std::vector<void*> items;
    items.reserve(removed.size());
    for (InternationalString& name : removed) {
        items.push_back(&name);
    }
    notifyItemsRemoved(0, items);
}

void FilesInDirList::addElement(const DirectoryEntry* pEntry, const char16_t* /*pDirectory*/) {
    if (!pEntry->isDirectory && !pEntry->isSymbolicLink) {
        m_names.push_back(pEntry->name);
        notifyItemInserted(getSize() - 1);
    }
}
