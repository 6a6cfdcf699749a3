#pragma once

#include <vector>

#include "Utils/Model/Base/Key128Bit.h"

// AES-128 in electronic-codebook mode over whole buffers: each 16-byte piece is
// encrypted on its own, a short last piece is zero-filled, and no length or fill marker
// is stored (callers that need the length keep it themselves).
class AESCalculator {
public:
    // One block of exactly 16 bytes, in place; any other size raises std::runtime_error
    // "rijndael: wrong block size in encryption or decryption".
    static void encrypt(const Key128Bit& key, std::vector<unsigned char>& block);
    static void decrypt(const Key128Bit& key, std::vector<unsigned char>& block);

    static std::vector<unsigned char> encryptAll(const Key128Bit& key, const std::vector<unsigned char>& data);
    // Keeps every decrypted byte, fill included.
    static std::vector<unsigned char> decryptAll(const Key128Bit& key, const std::vector<unsigned char>& data);

    // Known-answer cases of FIPS-197 and SP 800-38A.
    static bool test();

    AESCalculator& operator=(const AESCalculator&) { return *this; }
    AESCalculator& operator=(AESCalculator&&) noexcept { return *this; }
};
