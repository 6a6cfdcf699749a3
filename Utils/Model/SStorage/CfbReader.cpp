#include "Utils/Model/SStorage/CfbReader.h"

#include "Utils/Model/SStorage/CfbEntry.h"
#include "Utils/Model/SStorage/CfbFormat.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Cfb {
namespace {

// One directory entry as it lies in the file, before it is trusted.
struct RawEntry {
    std::u16string name;
    std::uint8_t type = typeUnallocated;
    std::uint32_t left = noStream;
    std::uint32_t right = noStream;
    std::uint32_t child = noStream;
    std::array<std::uint8_t, 16> clsid{};
    std::uint32_t stateBits = 0;
    std::uint64_t creationTime = 0;
    std::uint64_t modifiedTime = 0;
    std::uint32_t startSector = endOfChain;
    std::uint64_t size = 0;
};

class Parser {
public:
    explicit Parser(std::vector<std::uint8_t> file) : m_file(std::move(file)) {}

    HRESULT parse(std::unique_ptr<CfbEntry>& root);

private:
    HRESULT readHeader();
    HRESULT readFat();
    HRESULT readDirectory();
    HRESULT readMiniStream();
    HRESULT buildTree(std::unique_ptr<CfbEntry>& root);
    static void copyAttributes(const RawEntry& raw, CfbEntry& entry);
    HRESULT readStreamData(const RawEntry& raw, std::vector<std::uint8_t>& out);

    // Follows a chain through table from start; every index must lie in the table and
    // be claimed by no chain before (this one included), so that no chain loops and no
    // two streams share sectors: a file can then never make more bytes than it holds.
    // An empty chain starts at the end-of-chain mark.
    static HRESULT followChain(std::uint32_t start, const std::vector<std::uint32_t>& table,
                               std::vector<bool>& claimed, std::vector<std::uint32_t>& chain);
    HRESULT readChainBytes(std::uint32_t start, std::vector<std::uint8_t>& out);
    const std::uint8_t* sector(std::uint32_t index) const {
        return m_file.data() + (static_cast<std::size_t>(index) + 1) * m_sectorSize;
    }

    std::vector<std::uint8_t> m_file;
    std::uint16_t m_majorVersion = 0;
    std::uint32_t m_sectorSize = 0;
    std::uint32_t m_sectorCount = 0;
    std::uint32_t m_fatSectorCount = 0;
    std::uint32_t m_firstDirectorySector = endOfChain;
    std::uint32_t m_firstMiniFatSector = endOfChain;
    std::uint32_t m_miniFatSectorCount = 0;
    std::uint32_t m_firstDifatSector = endOfChain;
    std::uint32_t m_difatSectorCount = 0;
    std::vector<std::uint32_t> m_fat;
    std::vector<std::uint32_t> m_miniFat;
    std::vector<bool> m_claimedSectors;
    std::vector<bool> m_claimedMiniSectors;
    std::vector<RawEntry> m_entries;
    std::vector<std::uint8_t> m_miniStream;
};

HRESULT Parser::parse(std::unique_ptr<CfbEntry>& root) {
    for (HRESULT (Parser::*step)() :
         {&Parser::readHeader, &Parser::readFat, &Parser::readDirectory, &Parser::readMiniStream}) {
        const HRESULT result = (this->*step)();
        if (failed(result)) {
            return result;
        }
    }
    return buildTree(root);
}

HRESULT Parser::readHeader() {
    if (m_file.size() < headerSize || std::memcmp(m_file.data(), signature, sizeof(signature)) != 0) {
        return STG_E_FILEALREADYEXISTS;
    }
    // Every header field is taken before the file is padded below: padding may move the
    // buffer, and nothing may point into it across that.
    {
        const std::uint8_t* h = m_file.data();
        m_majorVersion = readU16(h + 26);
        const std::uint16_t byteOrder = readU16(h + 28);
        const std::uint16_t sectorShift = readU16(h + 30);
        const std::uint16_t miniSectorShift = readU16(h + 32);
        if (byteOrder != 0xFFFE || miniSectorShift != 6 || readU32(h + 56) != miniStreamCutoff) {
            return STG_E_INVALIDHEADER;
        }
        if (!((m_majorVersion == 3 && sectorShift == 9) || (m_majorVersion == 4 && sectorShift == 12))) {
            return STG_E_INVALIDHEADER;
        }
        m_sectorSize = 1U << sectorShift;
        m_fatSectorCount = readU32(h + 44);
        m_firstDirectorySector = readU32(h + 48);
        m_firstMiniFatSector = readU32(h + 60);
        m_miniFatSectorCount = readU32(h + 64);
        m_firstDifatSector = readU32(h + 68);
        m_difatSectorCount = readU32(h + 72);
    }
    if (m_file.size() < m_sectorSize) {
        return STG_E_DOCFILECORRUPT;
    }
    // A last sector cut short by the writer reads as if padded with zeros.
    const std::size_t bodySize = m_file.size() - m_sectorSize;
    const std::size_t sectorCount = (bodySize + m_sectorSize - 1) / m_sectorSize;
    if (sectorCount > maxRegularSector) {
        return STG_E_DOCFILETOOLARGE;
    }
    m_sectorCount = static_cast<std::uint32_t>(sectorCount);
    m_file.resize((sectorCount + 1) * m_sectorSize, 0);
    if (m_fatSectorCount > m_sectorCount || m_difatSectorCount > m_sectorCount ||
        m_miniFatSectorCount > m_sectorCount) {
        return STG_E_DOCFILECORRUPT;
    }
    return S_OK;
}

HRESULT Parser::readFat() {
    std::vector<std::uint32_t> fatSectors;
    fatSectors.reserve(m_fatSectorCount);
    const std::uint8_t* h = m_file.data();
    for (std::size_t i = 0; i < headerDifatCount && fatSectors.size() < m_fatSectorCount; ++i) {
        fatSectors.push_back(readU32(h + 76 + 4 * i));
    }
    // The rest of the FAT's sector list comes from the chain of DIFAT sectors, each
    // holding one entry less than it has room for: the last is the next DIFAT sector.
    const std::uint32_t perDifat = m_sectorSize / 4 - 1;
    m_claimedSectors.assign(m_sectorCount, false);
    std::uint32_t current = m_firstDifatSector;
    for (std::uint32_t n = 0; n < m_difatSectorCount && fatSectors.size() < m_fatSectorCount; ++n) {
        if (current >= m_sectorCount || m_claimedSectors[current]) {
            return STG_E_DOCFILECORRUPT;
        }
        m_claimedSectors[current] = true;
        const std::uint8_t* s = sector(current);
        for (std::uint32_t i = 0; i < perDifat && fatSectors.size() < m_fatSectorCount; ++i) {
            fatSectors.push_back(readU32(s + 4 * i));
        }
        current = readU32(s + 4 * perDifat);
    }
    if (fatSectors.size() < m_fatSectorCount) {
        return STG_E_DOCFILECORRUPT;
    }
    const std::uint32_t perSector = m_sectorSize / 4;
    m_fat.reserve(
        std::min<std::size_t>(static_cast<std::size_t>(m_fatSectorCount) * perSector, m_sectorCount));
    for (std::uint32_t fatIndex : fatSectors) {
        if (fatIndex >= m_sectorCount || m_claimedSectors[fatIndex]) {
            return STG_E_DOCFILECORRUPT;
        }
        m_claimedSectors[fatIndex] = true;
        const std::uint8_t* s = sector(fatIndex);
        for (std::uint32_t i = 0; i < perSector && m_fat.size() < m_sectorCount; ++i) {
            m_fat.push_back(readU32(s + 4 * i));
        }
    }
    return S_OK;
}

HRESULT Parser::followChain(std::uint32_t start, const std::vector<std::uint32_t>& table,
                            std::vector<bool>& claimed, std::vector<std::uint32_t>& chain) {
    chain.clear();
    std::uint32_t current = start;
    while (current != endOfChain) {
        if (current >= table.size() || claimed[current]) {
            return STG_E_DOCFILECORRUPT;
        }
        claimed[current] = true;
        chain.push_back(current);
        current = table[current];
    }
    return S_OK;
}

HRESULT Parser::readChainBytes(std::uint32_t start, std::vector<std::uint8_t>& out) {
    std::vector<std::uint32_t> chain;
    const HRESULT result = followChain(start, m_fat, m_claimedSectors, chain);
    if (failed(result)) {
        return result;
    }
    out.clear();
    out.reserve(chain.size() * m_sectorSize);
    for (std::uint32_t index : chain) {
        const std::uint8_t* s = sector(index);
        out.insert(out.end(), s, s + m_sectorSize);
    }
    return S_OK;
}

HRESULT Parser::readDirectory() {
    std::vector<std::uint8_t> bytes;
    const HRESULT result = readChainBytes(m_firstDirectorySector, bytes);
    if (failed(result)) {
        return result;
    }
    const std::size_t count = bytes.size() / directoryEntrySize;
    if (count == 0) {
        return STG_E_DOCFILECORRUPT;
    }
    m_entries.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = bytes.data() + i * directoryEntrySize;
        RawEntry& raw = m_entries[i];
        raw.type = e[66];
        if (raw.type == typeUnallocated) {
            continue;
        }
        const std::uint16_t nameBytes = readU16(e + 64);
        // The length counts the terminating zero unit, which must be there.
        if (nameBytes < 2 || nameBytes > 64 || nameBytes % 2 != 0 || readU16(e + nameBytes - 2) != 0) {
            return STG_E_DOCFILECORRUPT;
        }
        for (std::size_t u = 0; u + 1 < nameBytes / 2U; ++u) {
            raw.name.push_back(static_cast<char16_t>(readU16(e + 2 * u)));
        }
        raw.left = readU32(e + 68);
        raw.right = readU32(e + 72);
        raw.child = readU32(e + 76);
        std::memcpy(raw.clsid.data(), e + 80, raw.clsid.size());
        raw.stateBits = readU32(e + 96);
        raw.creationTime = readU64(e + 100);
        raw.modifiedTime = readU64(e + 108);
        raw.startSector = readU32(e + 116);
        // Version 3 writers may leave garbage in the high half of the size.
        raw.size = m_majorVersion == 3 ? readU32(e + 120) : readU64(e + 120);
    }
    if (m_entries[0].type != typeRoot) {
        return STG_E_DOCFILECORRUPT;
    }
    return S_OK;
}

HRESULT Parser::readMiniStream() {
    const RawEntry& root = m_entries[0];
    if (root.size == 0) {
        return S_OK;
    }
    std::vector<std::uint8_t> fatBytes;
    HRESULT result = readChainBytes(m_firstMiniFatSector, fatBytes);
    if (failed(result)) {
        return result;
    }
    m_miniFat.reserve(fatBytes.size() / 4);
    for (std::size_t i = 0; i + 4 <= fatBytes.size(); i += 4) {
        m_miniFat.push_back(readU32(fatBytes.data() + i));
    }
    result = readChainBytes(root.startSector, m_miniStream);
    if (failed(result)) {
        return result;
    }
    if (root.size > m_miniStream.size()) {
        return STG_E_DOCFILECORRUPT;
    }
    m_miniStream.resize(static_cast<std::size_t>(root.size));
    // Only mini sectors that lie wholly inside the mini stream can be chained.
    m_miniFat.resize(std::min<std::size_t>(m_miniFat.size(), m_miniStream.size() / miniSectorSize));
    m_claimedMiniSectors.assign(m_miniFat.size(), false);
    return S_OK;
}

HRESULT Parser::readStreamData(const RawEntry& raw, std::vector<std::uint8_t>& out) {
    out.clear();
    if (raw.size == 0) {
        return S_OK;
    }
    if (raw.size >= miniStreamCutoff) {
        const HRESULT result = readChainBytes(raw.startSector, out);
        if (failed(result)) {
            return result;
        }
    } else {
        std::vector<std::uint32_t> chain;
        const HRESULT result = followChain(raw.startSector, m_miniFat, m_claimedMiniSectors, chain);
        if (failed(result)) {
            return result;
        }
        out.reserve(chain.size() * miniSectorSize);
        for (std::uint32_t index : chain) {
            const std::uint8_t* s = m_miniStream.data() + static_cast<std::size_t>(index) * miniSectorSize;
            out.insert(out.end(), s, s + miniSectorSize);
        }
    }
    if (raw.size > out.size()) {
        return STG_E_DOCFILECORRUPT;
    }
    out.resize(static_cast<std::size_t>(raw.size));
    return S_OK;
}

HRESULT Parser::buildTree(std::unique_ptr<CfbEntry>& root) {
    const RawEntry& rootRaw = m_entries[0];
    auto newRoot = std::make_unique<CfbEntry>(CfbEntry::Type::root, rootRaw.name);
    copyAttributes(rootRaw, *newRoot);

    // The children of each storage are gathered first and put in order once, so that a
    // storage with very many entries costs no more than sorting them.
    struct Storage {
        CfbEntry* entry;
        std::vector<std::unique_ptr<CfbEntry>> children;
    };
    std::vector<Storage> storages;
    storages.push_back({newRoot.get(), {}});

    // Every entry may be reached once only; walked with an explicit stack, since a
    // hostile file can chain its siblings as deep as it has entries.
    std::vector<bool> reached(m_entries.size(), false);
    reached[0] = true;
    std::vector<std::pair<std::uint32_t, std::size_t>> pending;
    pending.emplace_back(rootRaw.child, 0);
    while (!pending.empty()) {
        const auto [id, parent] = pending.back();
        pending.pop_back();
        if (id == noStream) {
            continue;
        }
        if (id >= m_entries.size() || reached[id]) {
            return STG_E_DOCFILECORRUPT;
        }
        reached[id] = true;
        const RawEntry& raw = m_entries[id];
        if ((raw.type != typeStorage && raw.type != typeStream) || raw.name.empty()) {
            return STG_E_DOCFILECORRUPT;
        }
        const auto type = raw.type == typeStorage ? CfbEntry::Type::storage : CfbEntry::Type::stream;
        auto entry = std::make_unique<CfbEntry>(type, raw.name);
        copyAttributes(raw, *entry);
        if (type == CfbEntry::Type::stream) {
            const HRESULT result = readStreamData(raw, entry->data);
            if (failed(result)) {
                return result;
            }
            if (raw.child != noStream) {
                return STG_E_DOCFILECORRUPT;
            }
        }
        pending.emplace_back(raw.left, parent);
        pending.emplace_back(raw.right, parent);
        if (type == CfbEntry::Type::storage) {
            storages.push_back({entry.get(), {}});
            pending.emplace_back(raw.child, storages.size() - 1);
        }
        storages[parent].children.push_back(std::move(entry));
    }
    // Two entries of one name in a storage would make one of them unreachable.
    for (Storage& storage : storages) {
        if (!storage.entry->adoptChildren(std::move(storage.children))) {
            return STG_E_DOCFILECORRUPT;
        }
    }
    root = std::move(newRoot);
    return S_OK;
}

void Parser::copyAttributes(const RawEntry& raw, CfbEntry& entry) {
    entry.clsid = raw.clsid;
    entry.stateBits = raw.stateBits;
    entry.creationTime = raw.creationTime;
    entry.modifiedTime = raw.modifiedTime;
}

}  // namespace

HRESULT readCompoundFile(std::vector<std::uint8_t> fileBytes, std::unique_ptr<CfbEntry>& root) {
    Parser parser(std::move(fileBytes));
    return parser.parse(root);
}

}  // namespace Cfb
