#include "Utils/Model/Checksums/Rijndael.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace {

// GF(2^8) arithmetic over the reduction polynomial 0x11B with generator 3, and the
// byte substitution derived from it; built once per process.
struct RijndaelTables {
    std::array<std::uint8_t, 256> log{};
    std::array<std::uint8_t, 256> alog{};
    std::array<std::uint8_t, 256> sbox{};
    std::array<std::uint8_t, 256> invSbox{};
    std::array<std::uint8_t, 32> rcon{};

    RijndaelTables() {
        unsigned value = 1;
        for (unsigned i = 0; i < 255; ++i) {
            alog[i] = static_cast<std::uint8_t>(value);
            log[value] = static_cast<std::uint8_t>(i);
            // multiply by the generator 3: value * 2 XOR value
            unsigned doubled = value << 1;
            if (doubled & 0x100U) {
                doubled ^= 0x11BU;
            }
            value = (doubled ^ value) & 0xFFU;
        }
        alog[255] = alog[0];
        for (unsigned b = 0; b < 256; ++b) {
            const unsigned inverse = b == 0 ? 0U : alog[(255U - log[b]) % 255U];
            unsigned s = inverse;
            unsigned x = inverse;
            for (int k = 0; k < 4; ++k) {
                x = ((x << 1) | (x >> 7)) & 0xFFU;
                s ^= x;
            }
            s ^= 0x63U;
            sbox[b] = static_cast<std::uint8_t>(s);
            invSbox[s] = static_cast<std::uint8_t>(b);
        }
        unsigned r = 1;
        for (auto& c : rcon) {
            c = static_cast<std::uint8_t>(r);
            r <<= 1;
            if (r & 0x100U) {
                r ^= 0x11BU;
            }
        }
    }

    std::uint8_t mul(std::uint8_t a, std::uint8_t b) const {
        if (a == 0 || b == 0) {
            return 0;
        }
        return alog[(static_cast<unsigned>(log[a]) + log[b]) % 255U];
    }
};

const RijndaelTables& tables() {
    static const RijndaelTables t;  // thread-safe initialisation
    return t;
}

std::uint32_t subWord(const RijndaelTables& t, std::uint32_t w) {
    std::uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        out |= static_cast<std::uint32_t>(t.sbox[(w >> (8 * i)) & 0xFFU]) << (8 * i);
    }
    return out;
}

int wordsFromBits(int bits) {
    return bits == 128 || bits == 192 || bits == 256 ? bits / 32 : 0;
}

}  // namespace

Rijndael::Rijndael(int blockLengthBits, const std::vector<unsigned char>& key)
    : Rijndael(blockLengthBits, key.data(), key.size()) {}

Rijndael::Rijndael(int blockLengthBits, const unsigned char* key, std::size_t keyLength)
    : m_keyWords(0), m_blockWords(0), m_rounds(0) {
    if (key == nullptr || (keyLength != 16 && keyLength != 24 && keyLength != 32)) {
        throw std::runtime_error("rijndael: key must have 128, 192 or 256 bits");
    }
    m_blockWords = wordsFromBits(blockLengthBits);
    if (m_blockWords == 0) {
        throw std::runtime_error("rijndael: block length must be 128, 192 or 256 bits");
    }
    m_keyWords = static_cast<int>(keyLength / 4);
    m_rounds = std::max(m_keyWords, m_blockWords) + 6;
    // Row shifts of the standard: 1, 2, 3 for 4 and 6 columns; 1, 3, 4 for 8 columns.
    m_shift = m_blockWords == 8 ? std::array<int, 4>{0, 1, 3, 4} : std::array<int, 4>{0, 1, 2, 3};
    expandKey(key);
}

void Rijndael::expandKey(const unsigned char* key) {
    const RijndaelTables& t = tables();
    const int total = m_blockWords * (m_rounds + 1);
    m_encryptionSchedule.assign(static_cast<std::size_t>(total), 0);
    auto& w = m_encryptionSchedule;
    // Bytes are packed little-endian: byte 0 of each word in the low bits.
    for (int i = 0; i < m_keyWords; ++i) {
        w[i] = static_cast<std::uint32_t>(key[4 * i]) | static_cast<std::uint32_t>(key[4 * i + 1]) << 8 |
               static_cast<std::uint32_t>(key[4 * i + 2]) << 16 | static_cast<std::uint32_t>(key[4 * i + 3]) << 24;
    }
    for (int i = m_keyWords; i < total; ++i) {
        std::uint32_t temp = w[i - 1];
        if (i % m_keyWords == 0) {
            temp = subWord(t, (temp >> 8) | (temp << 24)) ^ t.rcon[i / m_keyWords - 1];
        } else if (m_keyWords > 6 && i % m_keyWords == 4) {
            temp = subWord(t, temp);
        }
        w[i] = w[i - m_keyWords] ^ temp;
    }
}

void Rijndael::checkBlock(const std::vector<unsigned char>& block) const {
    if (block.size() != static_cast<std::size_t>(4 * m_blockWords)) {
        throw std::runtime_error("rijndael: wrong block size in encryption or decryption");
    }
}

void Rijndael::addRoundKey(unsigned char* state, int round) const {
    for (int c = 0; c < m_blockWords; ++c) {
        const std::uint32_t k = m_encryptionSchedule[static_cast<std::size_t>(round * m_blockWords + c)];
        for (int r = 0; r < 4; ++r) {
            state[4 * c + r] = static_cast<unsigned char>(state[4 * c + r] ^ ((k >> (8 * r)) & 0xFFU));
        }
    }
}

void Rijndael::shiftRows(unsigned char* state, bool inverse) const {
    std::array<unsigned char, 32> copy{};
    std::copy(state, state + 4 * m_blockWords, copy.begin());
    for (int r = 1; r < 4; ++r) {
        for (int c = 0; c < m_blockWords; ++c) {
            const int from = inverse ? (c - m_shift[r] + m_blockWords) % m_blockWords : (c + m_shift[r]) % m_blockWords;
            state[4 * c + r] = copy[4 * from + r];
        }
    }
}

void Rijndael::encrypt(std::vector<unsigned char>& block) const {
    checkBlock(block);
    const RijndaelTables& t = tables();
    unsigned char* s = block.data();
    addRoundKey(s, 0);
    for (int round = 1; round <= m_rounds; ++round) {
        for (int i = 0; i < 4 * m_blockWords; ++i) {
            s[i] = t.sbox[s[i]];
        }
        shiftRows(s, false);
        if (round != m_rounds) {
            for (int c = 0; c < m_blockWords; ++c) {
                unsigned char* col = s + 4 * c;
                const std::uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
                col[0] = static_cast<unsigned char>(t.mul(2, a0) ^ t.mul(3, a1) ^ a2 ^ a3);
                col[1] = static_cast<unsigned char>(a0 ^ t.mul(2, a1) ^ t.mul(3, a2) ^ a3);
                col[2] = static_cast<unsigned char>(a0 ^ a1 ^ t.mul(2, a2) ^ t.mul(3, a3));
                col[3] = static_cast<unsigned char>(t.mul(3, a0) ^ a1 ^ a2 ^ t.mul(2, a3));
            }
        }
        addRoundKey(s, round);
    }
}

void Rijndael::decrypt(std::vector<unsigned char>& block) const {
    checkBlock(block);
    const RijndaelTables& t = tables();
    unsigned char* s = block.data();
    addRoundKey(s, m_rounds);
    for (int round = m_rounds - 1; round >= 0; --round) {
        shiftRows(s, true);
        for (int i = 0; i < 4 * m_blockWords; ++i) {
            s[i] = t.invSbox[s[i]];
        }
        addRoundKey(s, round);
        if (round != 0) {
            for (int c = 0; c < m_blockWords; ++c) {
                unsigned char* col = s + 4 * c;
                const std::uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
                col[0] = static_cast<unsigned char>(t.mul(14, a0) ^ t.mul(11, a1) ^ t.mul(13, a2) ^ t.mul(9, a3));
                col[1] = static_cast<unsigned char>(t.mul(9, a0) ^ t.mul(14, a1) ^ t.mul(11, a2) ^ t.mul(13, a3));
                col[2] = static_cast<unsigned char>(t.mul(13, a0) ^ t.mul(9, a1) ^ t.mul(14, a2) ^ t.mul(11, a3));
                col[3] = static_cast<unsigned char>(t.mul(11, a0) ^ t.mul(13, a1) ^ t.mul(9, a2) ^ t.mul(14, a3));
            }
        }
    }
}
