#include "Utils/Model/SStorage/CfbWriter.h"

#include "Utils/Model/SStorage/CfbEntry.h"
#include "Utils/Model/SStorage/CfbFormat.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Cfb {
namespace {

constexpr std::uint32_t sectorSize = 512;
constexpr std::uint32_t idsPerSector = sectorSize / 4;
constexpr std::uint32_t idsPerDifatSector = idsPerSector - 1;

std::uint32_t sectorsFor(std::uint64_t bytes, std::uint32_t unit) {
    return static_cast<std::uint32_t>((bytes + unit - 1) / unit);
}

// One directory entry to write, with its place in the sibling and child trees.
struct DirectorySlot {
    const CfbEntry* entry = nullptr;
    std::uint32_t left = noStream;
    std::uint32_t right = noStream;
    std::uint32_t child = noStream;
    std::uint32_t startSector = endOfChain;
    std::uint64_t size = 0;
    std::uint8_t colour = colourBlack;
};

class Writer {
public:
    explicit Writer(const CfbEntry& root) { collect(root); }
    std::vector<std::uint8_t> write();

private:
    void collect(const CfbEntry& root);
    // Builds a balanced tree over the ids [first, last) of one storage's children (which
    // are in directory order) and returns the id at its top. Nodes of the deepest level
    // are red when that level is not full, all others black, which makes a valid
    // red-black tree: every path from the top down to a missing child meets as many
    // black nodes.
    std::uint32_t balance(std::uint32_t first, std::uint32_t last);
    std::uint32_t balanceLevel(std::uint32_t first, std::uint32_t last, std::uint32_t depth,
                               std::uint32_t redDepth);
    // Appends a chain of count sectors (or mini sectors) starting at start to table.
    static void chain(std::vector<std::uint32_t>& table, std::uint32_t start, std::uint32_t count);
    void writeDirectoryEntry(std::uint8_t* out, const DirectorySlot& slot) const;

    std::vector<DirectorySlot> m_slots;
};

void Writer::collect(const CfbEntry& root) {
    m_slots.push_back({&root});
    // Children of a storage get consecutive ids, so that each sibling tree is a range.
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const CfbEntry* entry = m_slots[i].entry;
        if (!entry->isStorage() || entry->children().empty()) {
            continue;
        }
        const auto first = static_cast<std::uint32_t>(m_slots.size());
        for (const auto& child : entry->children()) {
            m_slots.push_back({child.get()});
        }
        m_slots[i].child = balance(first, static_cast<std::uint32_t>(m_slots.size()));
    }
}

std::uint32_t Writer::balance(std::uint32_t first, std::uint32_t last) {
    const std::uint32_t count = last - first;
    // Splitting at the middle puts every missing child at the depth of the last level
    // or one below it; the last level is full exactly when count + 1 is a power of two.
    const bool full = ((count + 1) & count) == 0;
    const auto deepest = static_cast<std::uint32_t>(std::bit_width(count)) - 1;
    return balanceLevel(first, last, 0, full ? noStream : deepest);
}

std::uint32_t Writer::balanceLevel(std::uint32_t first, std::uint32_t last, std::uint32_t depth,
                                   std::uint32_t redDepth) {
    if (first >= last) {
        return noStream;
    }
    const std::uint32_t middle = first + (last - first) / 2;
    m_slots[middle].colour = depth == redDepth ? colourRed : colourBlack;
    m_slots[middle].left = balanceLevel(first, middle, depth + 1, redDepth);
    m_slots[middle].right = balanceLevel(middle + 1, last, depth + 1, redDepth);
    return middle;
}

void Writer::chain(std::vector<std::uint32_t>& table, std::uint32_t start, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        table.push_back(i + 1 < count ? start + i + 1 : endOfChain);
    }
}

void Writer::writeDirectoryEntry(std::uint8_t* out, const DirectorySlot& slot) const {
    const CfbEntry& entry = *slot.entry;
    const std::u16string& name = entry.name();
    for (std::size_t i = 0; i < name.size() && i < CfbEntry::maxNameLength; ++i) {
        writeU16(out + 2 * i, name[i]);
    }
    const std::size_t units = std::min(name.size(), CfbEntry::maxNameLength);
    writeU16(out + 64, static_cast<std::uint16_t>((units + 1) * 2));
    out[66] = static_cast<std::uint8_t>(entry.type());
    out[67] = slot.colour;
    writeU32(out + 68, slot.left);
    writeU32(out + 72, slot.right);
    writeU32(out + 76, slot.child);
    std::memcpy(out + 80, entry.clsid.data(), entry.clsid.size());
    writeU32(out + 96, entry.stateBits);
    // Streams carry no times in a compound file.
    if (entry.isStorage()) {
        writeU64(out + 100, entry.creationTime);
        writeU64(out + 108, entry.modifiedTime);
    }
    writeU32(out + 116, slot.startSector);
    writeU64(out + 120, slot.size);
}

std::vector<std::uint8_t> Writer::write() {
    // Lay out the mini stream (small streams) and the regular streams.
    std::uint32_t miniSectors = 0;
    std::vector<std::uint32_t> miniFat;
    std::uint32_t bigSectors = 0;
    for (DirectorySlot& slot : m_slots) {
        const CfbEntry& entry = *slot.entry;
        if (entry.isStorage() || entry.data.empty()) {
            continue;
        }
        slot.size = entry.data.size();
        if (slot.size < miniStreamCutoff) {
            const std::uint32_t count = sectorsFor(slot.size, miniSectorSize);
            slot.startSector = miniSectors;
            chain(miniFat, miniSectors, count);
            miniSectors += count;
        } else {
            bigSectors += sectorsFor(slot.size, sectorSize);
        }
    }
    const std::uint64_t miniStreamSize = static_cast<std::uint64_t>(miniSectors) * miniSectorSize;
    const std::uint32_t miniStreamSectors = sectorsFor(miniStreamSize, sectorSize);
    const std::uint32_t miniFatSectors = sectorsFor(miniFat.size() * 4ULL, sectorSize);
    const std::uint32_t directorySectors = sectorsFor(m_slots.size() * directoryEntrySize, sectorSize);
    const std::uint32_t dataSectors = directorySectors + miniFatSectors + miniStreamSectors + bigSectors;

    // The FAT must also describe its own sectors and those of the DIFAT.
    std::uint32_t fatSectors = 1;
    std::uint32_t difatSectors = 0;
    for (;;) {
        difatSectors =
            fatSectors > headerDifatCount ? sectorsFor(fatSectors - headerDifatCount, idsPerDifatSector) : 0;
        if (static_cast<std::uint64_t>(dataSectors) + fatSectors + difatSectors <=
            static_cast<std::uint64_t>(fatSectors) * idsPerSector) {
            break;
        }
        ++fatSectors;
    }
    const std::uint32_t firstDifat = fatSectors;
    const std::uint32_t firstDirectory = firstDifat + difatSectors;
    const std::uint32_t firstMiniFat = firstDirectory + directorySectors;
    const std::uint32_t firstMiniStream = firstMiniFat + miniFatSectors;
    const std::uint32_t firstBig = firstMiniStream + miniStreamSectors;
    const std::uint32_t totalSectors = firstBig + bigSectors;

    std::vector<std::uint32_t> fat;
    fat.reserve(static_cast<std::size_t>(fatSectors) * idsPerSector);
    fat.insert(fat.end(), fatSectors, fatSector);
    fat.insert(fat.end(), difatSectors, difatSector);
    chain(fat, firstDirectory, directorySectors);
    chain(fat, firstMiniFat, miniFatSectors);
    chain(fat, firstMiniStream, miniStreamSectors);
    std::uint32_t nextBig = firstBig;
    for (DirectorySlot& slot : m_slots) {
        if (slot.size >= miniStreamCutoff) {
            const std::uint32_t count = sectorsFor(slot.size, sectorSize);
            slot.startSector = nextBig;
            chain(fat, nextBig, count);
            nextBig += count;
        }
    }
    fat.resize(static_cast<std::size_t>(fatSectors) * idsPerSector, freeSector);
    if (miniSectors > 0) {
        m_slots[0].startSector = firstMiniStream;
        m_slots[0].size = miniStreamSize;
    }

    std::vector<std::uint8_t> file((static_cast<std::size_t>(totalSectors) + 1) * sectorSize, 0);
    auto sector = [&file](std::uint32_t index) {
        return file.data() + (static_cast<std::size_t>(index) + 1) * sectorSize;
    };

    std::uint8_t* h = file.data();
    std::memcpy(h, signature, sizeof(signature));
    writeU16(h + 24, 0x003E);
    writeU16(h + 26, 3);
    writeU16(h + 28, 0xFFFE);
    writeU16(h + 30, 9);
    writeU16(h + 32, 6);
    writeU32(h + 44, fatSectors);
    writeU32(h + 48, firstDirectory);
    writeU32(h + 56, miniStreamCutoff);
    writeU32(h + 60, miniFatSectors > 0 ? firstMiniFat : endOfChain);
    writeU32(h + 64, miniFatSectors);
    writeU32(h + 68, difatSectors > 0 ? firstDifat : endOfChain);
    writeU32(h + 72, difatSectors);
    for (std::uint32_t i = 0; i < headerDifatCount; ++i) {
        writeU32(h + 76 + 4 * i, i < fatSectors ? i : freeSector);
    }
    for (std::uint32_t d = 0; d < difatSectors; ++d) {
        std::uint8_t* s = sector(firstDifat + d);
        for (std::uint32_t i = 0; i < idsPerDifatSector; ++i) {
            const std::uint64_t fatIndex =
                headerDifatCount + static_cast<std::uint64_t>(d) * idsPerDifatSector + i;
            writeU32(s + 4 * i, fatIndex < fatSectors ? static_cast<std::uint32_t>(fatIndex) : freeSector);
        }
        writeU32(s + 4 * idsPerDifatSector, d + 1 < difatSectors ? firstDifat + d + 1 : endOfChain);
    }
    for (std::size_t i = 0; i < fat.size(); ++i) {
        writeU32(sector(static_cast<std::uint32_t>(i / idsPerSector)) + 4 * (i % idsPerSector), fat[i]);
    }

    std::uint8_t* directory = sector(firstDirectory);
    const std::size_t directorySlots =
        static_cast<std::size_t>(directorySectors) * sectorSize / directoryEntrySize;
    for (std::size_t i = 0; i < directorySlots; ++i) {
        std::uint8_t* out = directory + i * directoryEntrySize;
        if (i < m_slots.size()) {
            writeDirectoryEntry(out, m_slots[i]);
        } else {
            // Unused entries: zero, with no siblings and no child.
            writeU32(out + 68, noStream);
            writeU32(out + 72, noStream);
            writeU32(out + 76, noStream);
        }
    }

    if (miniFatSectors > 0) {
        std::vector<std::uint32_t> paddedMiniFat = miniFat;
        paddedMiniFat.resize(static_cast<std::size_t>(miniFatSectors) * idsPerSector, freeSector);
        std::uint8_t* out = sector(firstMiniFat);
        for (std::size_t i = 0; i < paddedMiniFat.size(); ++i) {
            writeU32(out + 4 * i, paddedMiniFat[i]);
        }
    }
    // Consecutive chains make the mini stream and the regular streams contiguous.
    std::uint8_t* miniStream = sector(firstMiniStream);
    for (const DirectorySlot& slot : m_slots) {
        if (slot.size == 0 || slot.entry->isStorage()) {
            continue;
        }
        const auto& data = slot.entry->data;
        std::uint8_t* out = slot.size < miniStreamCutoff
                                ? miniStream + static_cast<std::size_t>(slot.startSector) * miniSectorSize
                                : sector(slot.startSector);
        std::memcpy(out, data.data(), data.size());
    }
    return file;
}

}  // namespace

std::vector<std::uint8_t> writeCompoundFile(const CfbEntry& root) {
    Writer writer(root);
    return writer.write();
}

}  // namespace Cfb
