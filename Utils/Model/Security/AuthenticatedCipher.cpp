#include "Utils/Model/Security/AuthenticatedCipher.h"

#include "Utils/Model/Security/PasswordDigest.h"

#include <mbedtls/gcm.h>
#include <sodium.h>

#include <array>
#include <cstring>

namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'O', 'R', 'V', 'G'};

class GcmContext {
public:
    GcmContext() { mbedtls_gcm_init(&m_context); }
    ~GcmContext() { mbedtls_gcm_free(&m_context); }
    GcmContext(const GcmContext&) = delete;
    GcmContext& operator=(const GcmContext&) = delete;
    mbedtls_gcm_context* get() { return &m_context; }

private:
    mbedtls_gcm_context m_context;
};

std::array<std::uint8_t, AuthenticatedCipher::headerBytes> header() {
    return {kMagic[0], kMagic[1], kMagic[2], kMagic[3], AuthenticatedCipher::formatVersion};
}

}  // namespace

bool AuthenticatedCipher::looksSealed(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= headerBytes && std::equal(kMagic.begin(), kMagic.end(), bytes.begin());
}

std::optional<std::vector<std::uint8_t>> AuthenticatedCipher::seal(const SecretKeyFile::Key& key,
                                                                   const std::vector<std::uint8_t>& plain) {
    PasswordDigest::ensureSodium();
    GcmContext gcm;
    if (mbedtls_gcm_setkey(gcm.get(), MBEDTLS_CIPHER_ID_AES, key.data(), 256) != 0) {
        return std::nullopt;
    }
    const auto head = header();
    std::vector<std::uint8_t> out(headerBytes + nonceBytes + plain.size() + tagBytes);
    std::copy(head.begin(), head.end(), out.begin());
    std::uint8_t* nonce = out.data() + headerBytes;
    randombytes_buf(nonce, nonceBytes);
    std::uint8_t* body = nonce + nonceBytes;
    std::uint8_t* tag = body + plain.size();
    if (mbedtls_gcm_crypt_and_tag(gcm.get(), MBEDTLS_GCM_ENCRYPT, plain.size(), nonce, nonceBytes, head.data(),
                                  head.size(), plain.data(), body, tagBytes, tag) != 0) {
        return std::nullopt;
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> AuthenticatedCipher::open(const SecretKeyFile::Key& key,
                                                                   const std::vector<std::uint8_t>& sealed) {
    if (!looksSealed(sealed) || sealed.size() < headerBytes + nonceBytes + tagBytes ||
        sealed[4] != formatVersion) {
        return std::nullopt;
    }
    GcmContext gcm;
    if (mbedtls_gcm_setkey(gcm.get(), MBEDTLS_CIPHER_ID_AES, key.data(), 256) != 0) {
        return std::nullopt;
    }
    const std::size_t length = sealed.size() - headerBytes - nonceBytes - tagBytes;
    const std::uint8_t* nonce = sealed.data() + headerBytes;
    const std::uint8_t* body = nonce + nonceBytes;
    const std::uint8_t* tag = body + length;
    std::vector<std::uint8_t> plain(length);
    if (mbedtls_gcm_auth_decrypt(gcm.get(), length, nonce, nonceBytes, sealed.data(), headerBytes, tag, tagBytes,
                                 body, plain.data()) != 0) {
        return std::nullopt;
    }
    return plain;
}

std::vector<std::uint8_t> hmacSha256(const std::uint8_t* key, std::size_t keyLength, const std::uint8_t* bytes,
                                     std::size_t length) {
    PasswordDigest::ensureSodium();
    std::vector<std::uint8_t> mac(crypto_auth_hmacsha256_BYTES);
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, key, keyLength);
    crypto_auth_hmacsha256_update(&state, bytes, length);
    crypto_auth_hmacsha256_final(&state, mac.data());
    // The state holds the key's inner and outer pads.
    sodium_memzero(&state, sizeof state);
    return mac;
}

std::vector<std::uint8_t> hmacSha256(const SecretKeyFile::Key& key, const std::vector<std::uint8_t>& bytes) {
    return hmacSha256(key.data(), key.size(), bytes.data(), bytes.size());
}
