#include "Utils/Model/SStorage/tests/CfbFixture.h"

#include <cstring>

namespace {
constexpr std::uint32_t endOfChain = 0xFFFFFFFE;
constexpr std::uint32_t freeSect = 0xFFFFFFFF;
}  // namespace

void CfbFixture::putU32(std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

CfbFixture::CfbFixture(int version, std::vector<CfbFixtureStream> streams)
    : m_sectorSize(version == 4 ? 4096 : 512) {
    const std::uint32_t ss = m_sectorSize;
    // Mini stream first: one run of 64-byte sectors per small stream.
    std::vector<std::uint32_t> miniFat;
    std::vector<std::uint8_t> miniStream;
    std::vector<std::uint32_t> starts;
    std::vector<std::vector<std::uint32_t>> bigChains;
    std::uint32_t miniStreamSectors = 0;
    for (const auto& s : streams) {
        if (s.data.size() < 4096) {
            const auto count = static_cast<std::uint32_t>((s.data.size() + 63) / 64);
            starts.push_back(count == 0 ? endOfChain : static_cast<std::uint32_t>(miniFat.size()));
            for (std::uint32_t i = 0; i < count; ++i) {
                miniFat.push_back(i + 1 < count ? static_cast<std::uint32_t>(miniFat.size()) + 1
                                                : endOfChain);
            }
            std::vector<std::uint8_t> padded = s.data;
            padded.resize(count * 64, 0);
            miniStream.insert(miniStream.end(), padded.begin(), padded.end());
        } else {
            starts.push_back(0);  // fixed below
        }
    }
    miniStreamSectors = static_cast<std::uint32_t>((miniStream.size() + ss - 1) / ss);
    std::uint32_t next = 3 + miniStreamSectors;
    std::vector<std::uint32_t> fat(ss / 4, freeSect);
    fat[0] = 0xFFFFFFFD;  // the FAT itself
    fat[1] = endOfChain;  // directory
    fat[2] = endOfChain;  // mini FAT
    for (std::uint32_t i = 0; i < miniStreamSectors; ++i) {
        fat[3 + i] = i + 1 < miniStreamSectors ? 3 + i + 1 : endOfChain;
    }
    for (std::size_t k = 0; k < streams.size(); ++k) {
        if (streams[k].data.size() < 4096) {
            continue;
        }
        const auto count = static_cast<std::uint32_t>((streams[k].data.size() + ss - 1) / ss);
        starts[k] = next;
        for (std::uint32_t i = 0; i < count; ++i) {
            fat[next + i] = i + 1 < count ? next + i + 1 : endOfChain;
        }
        next += count;
    }
    const std::uint32_t totalSectors = next;
    bytes.assign((totalSectors + 1) * ss, 0);

    const std::uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(bytes.data(), signature, 8);
    bytes[24] = 0x3E;
    bytes[26] = static_cast<std::uint8_t>(version);
    bytes[28] = 0xFE;
    bytes[29] = 0xFF;
    bytes[30] = version == 4 ? 12 : 9;
    bytes[32] = 6;
    if (version == 4) {
        putU32(40, 1);  // directory sectors (version 4 only)
    }
    putU32(44, 1);
    putU32(48, 1);
    putU32(56, 4096);
    putU32(60, miniFat.empty() ? endOfChain : 2);
    putU32(64, miniFat.empty() ? 0 : 1);
    putU32(68, endOfChain);
    putU32(72, 0);
    putU32(76, 0);
    for (int i = 1; i < 109; ++i) {
        putU32(76 + 4 * i, freeSect);
    }
    for (std::size_t i = 0; i < fat.size(); ++i) {
        putU32(sectorOffset(0) + 4 * i, fat[i]);
    }
    std::vector<std::uint32_t> paddedMiniFat = miniFat;
    paddedMiniFat.resize(ss / 4, freeSect);
    for (std::size_t i = 0; i < paddedMiniFat.size(); ++i) {
        putU32(sectorOffset(2) + 4 * i, paddedMiniFat[i]);
    }
    std::memcpy(bytes.data() + sectorOffset(3), miniStream.data(), miniStream.size());
    for (std::size_t k = 0; k < streams.size(); ++k) {
        if (streams[k].data.size() >= 4096) {
            std::memcpy(bytes.data() + sectorOffset(starts[k]), streams[k].data.data(),
                        streams[k].data.size());
        }
    }

    const std::size_t entryCount = ss / 128;
    auto writeEntry = [&](std::uint32_t id, const std::u16string& name, std::uint8_t type,
                          std::uint32_t right, std::uint32_t child, std::uint32_t start, std::uint64_t size) {
        const std::size_t e = directoryEntryOffset(id);
        for (std::size_t i = 0; i < name.size(); ++i) {
            bytes[e + 2 * i] = static_cast<std::uint8_t>(name[i]);
            bytes[e + 2 * i + 1] = static_cast<std::uint8_t>(name[i] >> 8);
        }
        bytes[e + 64] = static_cast<std::uint8_t>((name.size() + 1) * 2);
        bytes[e + 66] = type;
        bytes[e + 67] = 1;
        putU32(e + 68, 0xFFFFFFFF);
        putU32(e + 72, right);
        putU32(e + 76, child);
        putU32(e + 116, start);
        putU32(e + 120, static_cast<std::uint32_t>(size));
        putU32(e + 124, static_cast<std::uint32_t>(size >> 32));
    };
    writeEntry(0, u"Root Entry", 5, 0xFFFFFFFF, streams.empty() ? 0xFFFFFFFF : 1,
               miniStream.empty() ? endOfChain : 3, miniStream.size());
    for (std::size_t k = 0; k < streams.size(); ++k) {
        const auto id = static_cast<std::uint32_t>(k + 1);
        writeEntry(id, streams[k].name, 2, k + 1 < streams.size() ? id + 1 : 0xFFFFFFFF, 0xFFFFFFFF,
                   starts[k], streams[k].data.size());
    }
    for (std::size_t id = streams.size() + 1; id < entryCount; ++id) {
        const std::size_t e = directoryEntryOffset(static_cast<std::uint32_t>(id));
        putU32(e + 68, 0xFFFFFFFF);
        putU32(e + 72, 0xFFFFFFFF);
        putU32(e + 76, 0xFFFFFFFF);
    }
}
