#pragma once

#include <cstdint>
#include <vector>

class CfbEntry;

namespace Cfb {

// The bytes of a version 3 compound file (512-byte sectors) holding the tree under root.
// Streams below 4096 bytes go to the mini stream; each storage's children form a
// balanced red-black tree in the directory.
std::vector<std::uint8_t> writeCompoundFile(const CfbEntry& root);

}  // namespace Cfb
