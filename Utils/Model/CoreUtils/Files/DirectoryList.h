#pragma once

#include "Utils/Model/CoreUtils/Files/DirectoryReader.h"
#include "Utils/Model/CoreUtils/Files/ListModel.h"

// A list model filled by reading a directory.
class DirectoryList : public ListModel, public DirectoryReader {
public:
    DirectoryList() = default;
    DirectoryList(const DirectoryList&) = default;
    DirectoryList(DirectoryList&&) noexcept = default;
    DirectoryList& operator=(const DirectoryList&) = default;
    DirectoryList& operator=(DirectoryList&&) noexcept = default;
    ~DirectoryList() override = default;

    virtual void clear() = 0;
};
