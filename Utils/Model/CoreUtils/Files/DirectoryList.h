#pragma once

#include "Utils/Model/CoreUtils/Files/DirectoryReader.h"

// A list filled by reading a directory. It becomes an observable ListModel when the
// directory readers join the list models' layer; until then nothing observes it, and the
// runtime layer, which copies and lists folders with it, cannot reach the list models.
class DirectoryList : public DirectoryReader {
public:
    DirectoryList() = default;
    DirectoryList(const DirectoryList&) = default;
    DirectoryList(DirectoryList&&) noexcept = default;
    DirectoryList& operator=(const DirectoryList&) = default;
    DirectoryList& operator=(DirectoryList&&) noexcept = default;
    ~DirectoryList() override = default;

    virtual void* getElementAt(int index) const = 0;
    virtual int getSize() const = 0;
    virtual void clear() = 0;
};
