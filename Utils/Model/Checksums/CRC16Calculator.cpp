#include "Utils/Model/Checksums/CRC16Calculator.h"

#include <mutex>
#include <string_view>

std::array<std::uint16_t, 256> CRC16Calculator::m_CRCTable{};
std::array<std::array<std::uint16_t, 256>, 8> CRC16Calculator::ms_sliceTables{};
std::unique_ptr<CRC16Calculator> CRC16Calculator::ms_theCalculator;

namespace {
constexpr std::uint16_t kPolynomial = 0x1021;
std::mutex& calculatorMutex() {
    static std::mutex m;
    return m;
}
std::once_flag& tableOnce() {
    static std::once_flag once;
    return once;
}
}  // namespace

CRC16Calculator::CRC16Calculator() { ensureTables(); }

void CRC16Calculator::ensureTables() { std::call_once(tableOnce(), &CRC16Calculator::buildTable); }

void CRC16Calculator::buildTable() {
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t reg = static_cast<std::uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit) {
            const bool carry = (reg & 0x8000U) != 0;
            reg = static_cast<std::uint16_t>(reg << 1);
            if (carry) {
                reg = static_cast<std::uint16_t>(reg ^ kPolynomial);
            }
        }
        m_CRCTable[i] = reg;
    }
    // The register after a byte is (crc * x^8 + byte) mod P, and m_CRCTable[b] is
    // b * x^16 mod P; multiplying by x^8 once more gives each next slice table.
    ms_sliceTables[0] = m_CRCTable;
    for (std::size_t k = 1; k < ms_sliceTables.size(); ++k) {
        for (unsigned b = 0; b < 256; ++b) {
            const std::uint16_t previous = ms_sliceTables[k - 1][b];
            ms_sliceTables[k][b] = static_cast<std::uint16_t>(m_CRCTable[previous >> 8] ^ (previous << 8));
        }
    }
}

const CRC16Calculator& CRC16Calculator::instance() {
    std::lock_guard<std::mutex> lock(calculatorMutex());
    if (!ms_theCalculator) {
        ms_theCalculator.reset(new CRC16Calculator());
    }
    return *ms_theCalculator;
}

const std::array<std::uint16_t, 256>& CRC16Calculator::getTable() {
    instance();
    return m_CRCTable;
}

std::uint16_t CRC16Calculator::calculate(std::int32_t length, const unsigned char* data, std::uint16_t initial) {
    // Only the tables are needed: no lock on the path every frame takes.
    ensureTables();
    if (length <= 0 || data == nullptr) {
        return initial;
    }
    const auto& table = m_CRCTable;
    const auto& t = ms_sliceTables;
    std::uint32_t crc = initial;
    const unsigned char* p = data;
    const unsigned char* const end = data + length;
    // crc * x^64 + eight bytes, reduced: the register's two bytes move up by eight bytes
    // (tables x^72 and x^64), the first six data bytes by seven down to two bytes, and the
    // last two need no reduction.
    for (; end - p >= 8; p += 8) {
        crc = t[7][crc >> 8] ^ t[6][crc & 0xFFU] ^ t[5][p[0]] ^ t[4][p[1]] ^ t[3][p[2]] ^ t[2][p[3]] ^ t[1][p[4]] ^
              t[0][p[5]] ^ (static_cast<std::uint32_t>(p[6]) << 8) ^ p[7];
    }
    for (; p != end; ++p) {
        crc = (table[(crc >> 8) & 0xFFU] ^ (crc << 8) ^ *p) & 0xFFFFU;
    }
    return static_cast<std::uint16_t>(crc);
}

std::uint16_t CRC16Calculator::calculate(const std::vector<unsigned char>& data, std::uint16_t initial) {
    // A vector longer than 2^31 - 1 bytes is fed in pieces: the CRC chains.
    std::uint16_t crc = initial;
    std::size_t offset = 0;
    constexpr std::size_t kPiece = 0x40000000;
    do {
        const std::size_t n = std::min(kPiece, data.size() - offset);
        crc = calculate(static_cast<std::int32_t>(n), data.data() + offset, crc);
        offset += n;
    } while (offset < data.size());
    return crc;
}

void CRC16Calculator::cleanUp() {
    std::lock_guard<std::mutex> lock(calculatorMutex());
    ms_theCalculator.reset();
}

bool CRC16Calculator::test() {
    struct Case {
        std::string_view data;
        std::uint16_t initial;
        std::uint16_t expected;
    };
    static constexpr Case kCases[] = {
        {"", 0xFFFF, 0xFFFF},
        {"a", 0xFFFF, 0xE191},
        {"abc", 0xFFFF, 0xD278},
        {"message digest", 0xD278, 0x30B0},
        {"abcdefghijklmnopqrstuvwxyz", 0x30B0, 0x3BC0},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 0x3BC0, 0x0DBC},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890", 0x0DBC, 0x7F91},
    };
    for (const Case& c : kCases) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.data.data());
        if (calculate(static_cast<std::int32_t>(c.data.size()), bytes, c.initial) != c.expected) {
            return false;
        }
    }
    return true;
}
