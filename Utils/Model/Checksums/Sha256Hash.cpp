#include "Utils/Model/Checksums/Sha256Hash.h"

#include <array>

#include <mbedtls/sha256.h>

KeySBit<32> Sha256Hash::calculateHash(const std::vector<unsigned char>& data) {
    std::array<unsigned char, 32> digest{};
    // is224 = 0: the SHA-256 variant. Fails only on a hardware-accelerator error, which
    // the software implementation never reports.
    mbedtls_sha256_ret(data.data(), data.size(), digest.data(), 0);
    return KeySBit<32>(digest.data(), static_cast<std::int32_t>(digest.size()));
}
