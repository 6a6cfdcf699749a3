#include "Utils/Model/Checksums/MD5Calculator.h"

#include <string_view>

#include "Utils/Model/Base/VAssert.h"

MD5Calculator::MD5Calculator() {
    mbedtls_md5_init(&m_context);
    mbedtls_md5_starts_ret(&m_context);
}

MD5Calculator::MD5Calculator(const MD5Calculator& other)
    : m_digest(other.m_digest), m_isFinalized(other.m_isFinalized) {
    mbedtls_md5_init(&m_context);
    mbedtls_md5_clone(&m_context, &other.m_context);
}

MD5Calculator& MD5Calculator::operator=(const MD5Calculator& other) {
    if (this != &other) {
        mbedtls_md5_clone(&m_context, &other.m_context);
        m_digest = other.m_digest;
        m_isFinalized = other.m_isFinalized;
    }
    return *this;
}

MD5Calculator::~MD5Calculator() { mbedtls_md5_free(&m_context); }

void MD5Calculator::calculate(std::int32_t length, const unsigned char* data) {
    if (m_isFinalized) {
        VAssertDoAssertion(u"MD5Calculator::calculate", __LINE__, "!m_isFinalized");
        return;
    }
    if (length <= 0 || data == nullptr) {
        return;
    }
    mbedtls_md5_update_ret(&m_context, data, static_cast<std::size_t>(length));
}

void MD5Calculator::calculate(const std::vector<unsigned char>& data) {
    if (m_isFinalized) {
        VAssertDoAssertion(u"MD5Calculator::calculate", __LINE__, "!m_isFinalized");
        return;
    }
    if (!data.empty()) {
        mbedtls_md5_update_ret(&m_context, data.data(), data.size());
    }
}

void MD5Calculator::finalize() {
    if (!m_isFinalized) {
        mbedtls_md5_finish_ret(&m_context, m_digest.data());
        m_isFinalized = true;
    }
}

Key128Bit MD5Calculator::getResult() {
    finalize();
    return Key128Bit(m_digest.data(), static_cast<std::int32_t>(m_digest.size()));
}

std::vector<unsigned char> MD5Calculator::getVectorResult() {
    finalize();
    return {m_digest.begin(), m_digest.end()};
}

bool MD5Calculator::test() {
    struct Case {
        std::string_view text;
        std::array<unsigned char, 16> digest;
    };
    // The test suite of RFC 1321, appendix A.5.
    static const Case kCases[] = {
        {"", {0xd4, 0x1d, 0x8c, 0xd9, 0x8f, 0x00, 0xb2, 0x04, 0xe9, 0x80, 0x09, 0x98, 0xec, 0xf8, 0x42, 0x7e}},
        {"a", {0x0c, 0xc1, 0x75, 0xb9, 0xc0, 0xf1, 0xb6, 0xa8, 0x31, 0xc3, 0x99, 0xe2, 0x69, 0x77, 0x26, 0x61}},
        {"abc", {0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0, 0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72}},
        {"message digest",
         {0xf9, 0x6b, 0x69, 0x7d, 0x7c, 0xb7, 0x93, 0x8d, 0x52, 0x5a, 0x2f, 0x31, 0xaa, 0xf1, 0x61, 0xd0}},
        {"abcdefghijklmnopqrstuvwxyz",
         {0xc3, 0xfc, 0xd3, 0xd7, 0x61, 0x92, 0xe4, 0x00, 0x7d, 0xfb, 0x49, 0x6c, 0xca, 0x67, 0xe1, 0x3b}},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         {0xd1, 0x74, 0xab, 0x98, 0xd2, 0x77, 0xd9, 0xf5, 0xa5, 0x61, 0x1c, 0x2c, 0x9f, 0x41, 0x9d, 0x9f}},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         {0x57, 0xed, 0xf4, 0xa2, 0x2b, 0xe3, 0xc9, 0x55, 0xac, 0x49, 0xda, 0x2e, 0x21, 0x07, 0xb6, 0x7a}},
    };
    for (const Case& c : kCases) {
        MD5Calculator md5;
        md5.calculate(static_cast<std::int32_t>(c.text.size()), reinterpret_cast<const unsigned char*>(c.text.data()));
        if (md5.getVectorResult() != std::vector<unsigned char>(c.digest.begin(), c.digest.end())) {
            return false;
        }
    }
    return true;
}
