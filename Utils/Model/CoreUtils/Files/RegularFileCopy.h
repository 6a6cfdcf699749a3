#pragma once

#include "Platform/Posix/FolderHandle.h"
#include "Utils/Model/Base/InternationalString.h"

#include <string>

// Copies one regular file; 0 or the errno of the failure. An existing target is
// replaced only with overwrite, and is replaced as a whole: a link there is not
// written through.
int copyRegularFile(const InternationalString& source, const InternationalString& target, bool overwrite);
// The same, into the file of that name in an open folder.
int copyRegularFile(const InternationalString& source, const orv::posix::FolderHandle& targetFolder,
                    const std::string& targetName, bool overwrite);
