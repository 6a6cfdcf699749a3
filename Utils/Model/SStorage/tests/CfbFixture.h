#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds small compound files byte by byte, independently of the library's writer, so
// that the reader is tested against a layout written out by hand.
//
// Layout: header, FAT in sector 0, directory in sector 1, mini FAT in sector 2, mini
// stream from sector 3, then the regular streams. The root holds the streams given, as
// a right-leaning sibling chain in directory order.
struct CfbFixtureStream {
    std::u16string name;
    std::vector<std::uint8_t> data;
};

class CfbFixture {
public:
    // version 3 (512-byte sectors) or 4 (4096-byte sectors)
    CfbFixture(int version, std::vector<CfbFixtureStream> streams);

    std::vector<std::uint8_t> bytes;

    // Offsets for tests that damage the file.
    std::size_t sectorOffset(std::uint32_t sector) const { return (sector + 1) * m_sectorSize; }
    std::size_t directoryEntryOffset(std::uint32_t id) const { return sectorOffset(1) + id * 128; }
    void putU32(std::size_t offset, std::uint32_t value);

private:
    std::uint32_t m_sectorSize;
};
