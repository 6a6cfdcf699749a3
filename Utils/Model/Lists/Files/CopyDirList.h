#pragma once

#include "Platform/Posix/FolderHandle.h"
#include "Utils/Model/Lists/Files/DirectoryList.h"

#include <cstdint>

// Copies each entry of the directory it reads into a target directory: files always,
// subdirectories (whole, with every file in them) when recursive. Symbolic links are
// not copied, so a copy never reaches outside the folder it copies; nor is a link inside
// the target followed when writing: the target and each of its subdirectories are held
// open and written relative to that, and a subdirectory whose name a link holds is
// refused. Raises CopyFileException or CreateDirException at the first failure. The
// list it shows stays empty: it copies what it reads rather than keeping it.
class CopyDirList : public DirectoryList {
public:
    // Raises CreateDirException when the target directory cannot be opened.
    CopyDirList(const InternationalString& targetDirectory, bool recursive, bool overwrite);

    void* getElementAt(int /*index*/) const override { return nullptr; }
    int getSize() const override { return 0; }
    void clear() override {}

protected:
    void addElement(const DirectoryEntry* pEntry, const char16_t* pDirectory) override;

private:
    CopyDirList(orv::posix::FolderHandle target, const InternationalString& targetDirectory, bool overwrite,
                std::uint64_t rootDevice, std::uint64_t rootInode);

    orv::posix::FolderHandle m_target;
    InternationalString m_targetDirectory;  // for messages
    bool m_recursive;
    bool m_overwrite;
    // The top target directory, which is never copied into itself when it lies inside
    // the source.
    std::uint64_t m_rootDevice = 0;
    std::uint64_t m_rootInode = 0;
};
