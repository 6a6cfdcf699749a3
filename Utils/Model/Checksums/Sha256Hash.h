#pragma once

#include <vector>

#include "Utils/Model/Base/Key128Bit.h"

// SHA-256 (FIPS 180-4) of a byte vector, computed by Mbed TLS.
class Sha256Hash {
public:
    static KeySBit<32> calculateHash(const std::vector<unsigned char>& data);

    Sha256Hash& operator=(const Sha256Hash&) { return *this; }
    Sha256Hash& operator=(Sha256Hash&&) noexcept { return *this; }
};
