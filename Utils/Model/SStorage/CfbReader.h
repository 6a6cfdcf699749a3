#pragma once

#include "Utils/Model/SStorage/StorageResult.h"

#include <cstdint>
#include <memory>
#include <vector>

class CfbEntry;

namespace Cfb {

// Parses a whole compound file (version 3 or 4) into a tree of entries. The bytes are
// untrusted: every sector index, chain, directory entry and size is checked before use.
// Gives STG_E_FILEALREADYEXISTS for a file that is no compound file (the Windows answer),
// STG_E_INVALIDHEADER for a header it cannot take and STG_E_DOCFILECORRUPT for a broken
// structure.
HRESULT readCompoundFile(std::vector<std::uint8_t> fileBytes, std::unique_ptr<CfbEntry>& root);

}  // namespace Cfb
