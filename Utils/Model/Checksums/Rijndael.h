#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The Rijndael block cipher for block and key lengths of 128, 192 and 256 bits (AES is
// its 128-bit-block case). One object per key and block length; blocks are processed in
// place. The process-wide tables are built once, thread-safely, on first construction;
// the key schedule lives in the object, so objects on different threads are independent.
//
// Bad lengths raise std::runtime_error with the texts callers match against:
// "rijndael: key must have 128, 192 or 256 bits", "rijndael: block length must be 128,
// 192 or 256 bits", "rijndael: wrong block size in encryption or decryption".
class Rijndael {
public:
    Rijndael(int blockLengthBits, const unsigned char* key, std::size_t keyLength);
    Rijndael(int blockLengthBits, const std::vector<unsigned char>& key);

    void encrypt(std::vector<unsigned char>& block) const;
    void decrypt(std::vector<unsigned char>& block) const;

    int getBlockLengthInBytes() const { return 4 * m_blockWords; }
    int getRounds() const { return m_rounds; }

private:
    void expandKey(const unsigned char* key);
    void checkBlock(const std::vector<unsigned char>& block) const;
    void addRoundKey(unsigned char* state, int round) const;
    void shiftRows(unsigned char* state, bool inverse) const;

    int m_keyWords;
    int m_blockWords;
    int m_rounds;
    std::vector<std::uint32_t> m_encryptionSchedule;
    // Row shift of rows 1-3 for this block length (the standard's C1, C2, C3).
    std::array<int, 4> m_shift{};
};
