// Registry hive files: the input is a whole hive file. It is read as it is, and again with
// its checksum made right, so that the fuzzer's changes reach the structure behind the
// checksum. Besides the sanitizers it checks that what reads is written back the same:
// nothing a file may hold is lost or changed by reading it.
#include "fuzz/support/FuzzTarget.h"

#include "Platform/Registry/HiveFormat.h"

#include <zlib.h>

#include <vector>

namespace {

using namespace orv::registry;

void readAndWriteBack(std::span<const std::uint8_t> bytes) {
    const std::optional<HiveContents> contents = decodeHive(bytes);
    if (!contents) {
        return;
    }
    const std::vector<std::uint8_t> written = encodeHive(*contents);
    const std::optional<HiveContents> again = decodeHive(written);
    orv::fuzz::require(again.has_value(), "a hive written from one read is refused");
    orv::fuzz::require(encodeHive(*again) == written, "a hive does not read back as written");
}

// The bytes with their last four replaced by the checksum of the others.
std::vector<std::uint8_t> withValidChecksum(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> fixed(bytes.begin(), bytes.end() - 4);
    const auto crc = static_cast<std::uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), fixed.data(), static_cast<uInt>(fixed.size())));
    for (int i = 0; i < 4; ++i) {
        fixed.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    }
    return fixed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    readAndWriteBack(bytes);
    if (size >= 4) {
        readAndWriteBack(withValidChecksum(bytes));
    }
    return 0;
}
