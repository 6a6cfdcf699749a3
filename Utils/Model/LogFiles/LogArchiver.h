#pragma once

#include "Utils/Model/Base/InternationalString.h"

// Puts a finished monthly log file into its zip archive (through VZip).
namespace LogArchiver {

// Adds the file to the archive at archivePath, creating the archive when there is none and
// keeping whatever an existing archive already holds (a file of the same name inside gets a
// name of its own, "<name>_1.txt", ...). True only when the archive was written and, opened
// again, holds the entry with the file's full size: only then may the file be deleted.
bool addFileToArchive(const InternationalString& archivePath, const InternationalString& filePath);

}  // namespace LogArchiver
