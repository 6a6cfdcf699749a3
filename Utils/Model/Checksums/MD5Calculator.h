#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <mbedtls/md5.h>

#include "Utils/Model/Base/Key128Bit.h"

// The MD5 digest of RFC 1321, fed incrementally. One object per digest: once a result
// has been read the digest is final, and further input is a programming error that
// leaves the digest as it was. Copying copies the whole running state.
class MD5Calculator {
public:
    MD5Calculator();
    MD5Calculator(const MD5Calculator& other);
    MD5Calculator& operator=(const MD5Calculator& other);
    ~MD5Calculator();

    void calculate(std::int32_t length, const unsigned char* data);
    void calculate(const std::vector<unsigned char>& data);

    // Finalise (once) and return the 16-byte digest.
    Key128Bit getResult();
    std::vector<unsigned char> getVectorResult();

    static bool test();

private:
    void finalize();

    mbedtls_md5_context m_context;
    std::array<unsigned char, 16> m_digest{};
    bool m_isFinalized = false;
};
