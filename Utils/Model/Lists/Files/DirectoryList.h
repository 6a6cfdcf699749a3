#pragma once

#include "Utils/Model/CoreUtils/Files/DirectoryReader.h"
#include "Utils/Model/Lists/ListModel.h"

// A list model filled by reading a directory: each derived list decides in addElement
// what an entry becomes, and tells its listeners as its contents change.
class DirectoryList : public ListModel, public DirectoryReader {
public:
    DirectoryList() = default;
    // A copy keeps the entries and the folder, and no listener.
    DirectoryList(const DirectoryList&) = default;
    DirectoryList& operator=(const DirectoryList&) = default;
    ~DirectoryList() override = default;

    // Empties the list, telling the listeners.
    virtual void clear() = 0;
};
