#include "Utils/Model/Security/PasswordDigest.h"

#include "Utils/Model/Base/VAssert.h"

#include <mbedtls/md5.h>
#include <sodium.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <string_view>

namespace {

// Bytes that are wiped when they go: the digests and padded copies a check works with.
template <std::size_t N>
struct WipedBytes {
    std::array<unsigned char, N> bytes{};
    WipedBytes() = default;
    WipedBytes(const WipedBytes&) = delete;
    WipedBytes& operator=(const WipedBytes&) = delete;
    ~WipedBytes() { sodium_memzero(bytes.data(), bytes.size()); }
};

std::atomic<bool>& decoyMade() {
    static std::atomic<bool> made{false};
    return made;
}

// The digest the decoy check runs against: of a random password, never typed.
const std::string& decoyDigest() {
    static const std::string digest = [] {
        PasswordDigest::ensureSodium();
        std::array<char16_t, 16> random{};
        randombytes_buf(random.data(), random.size() * sizeof(char16_t));
        std::string made = PasswordDigest::hashArgon2id(std::u16string_view(random.data(), random.size()), u"");
        sodium_memzero(random.data(), random.size() * sizeof(char16_t));
        decoyMade() = true;
        return made;
    }();
    return digest;
}

}  // namespace

bool PasswordDigest::ensureSodium() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::vector<unsigned char> PasswordDigest::utf16LeBytes(std::u16string_view password, std::u16string_view name) {
    std::vector<unsigned char> bytes;
    bytes.reserve((password.size() + name.size()) * 2);
    for (std::u16string_view part : {password, name}) {
        for (char16_t unit : part) {
            bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
            bytes.push_back(static_cast<unsigned char>(unit >> 8));
        }
    }
    return bytes;
}

std::string PasswordDigest::hashArgon2id(std::u16string_view password, std::u16string_view name) {
    if (!ensureSodium()) {
        return {};
    }
    std::vector<unsigned char> input = utf16LeBytes(password, name);
    std::array<char, crypto_pwhash_STRBYTES> out{};
    const int rc = crypto_pwhash_str_alg(out.data(), reinterpret_cast<const char*>(input.data()), input.size(),
                                         operationsLimit, memoryLimitBytes, crypto_pwhash_ALG_ARGON2ID13);
    wipe(input);
    if (rc != 0) {
        return {};
    }
    return std::string(out.data());
}

bool PasswordDigest::verifyArgon2id(const std::string& encoded, std::u16string_view password,
                                    std::u16string_view name) {
    // Only our own algorithm is accepted, and only a terminated text within the size that
    // libsodium produces.
    if (!ensureSodium() || encoded.size() >= crypto_pwhash_STRBYTES || !isWithinCostLimits(encoded)) {
        return false;
    }
    std::vector<unsigned char> input = utf16LeBytes(password, name);
    const bool ok = crypto_pwhash_str_verify(encoded.c_str(), reinterpret_cast<const char*>(input.data()),
                                             input.size()) == 0;
    wipe(input);
    return ok;
}

namespace {

// Reads the decimal after the prefix at the front of text and moves past both.
std::optional<unsigned long long> takeNumber(std::string_view& text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) {
        return std::nullopt;
    }
    text.remove_prefix(prefix.size());
    unsigned long long value = 0;
    std::size_t digits = 0;
    while (digits < text.size() && digits < 10 && text[digits] >= '0' && text[digits] <= '9') {
        value = value * 10 + static_cast<unsigned long long>(text[digits] - '0');
        ++digits;
    }
    if (digits == 0) {
        return std::nullopt;
    }
    text.remove_prefix(digits);
    return value;
}

}  // namespace

bool PasswordDigest::isWithinCostLimits(std::string_view encoded) {
    const auto version = takeNumber(encoded, "$argon2id$v=");
    const auto memory = takeNumber(encoded, "$m=");
    const auto passes = takeNumber(encoded, ",t=");
    const auto lanes = takeNumber(encoded, ",p=");
    return version == 19u && memory && passes && lanes == 1u && *memory <= maximumMemoryKiB &&
           *passes <= maximumOperations && encoded.substr(0, 1) == "$";
}

void PasswordDigest::verifyAgainstDecoy(std::u16string_view password) {
    (void)verifyArgon2id(decoyDigest(), password, u"");
}

void PasswordDigest::prepareDecoy() { (void)decoyDigest(); }

bool PasswordDigest::isDecoyPrepared() { return decoyMade().load(); }

bool PasswordDigest::needsRehash(const std::string& encoded) {
    if (!ensureSodium() || encoded.size() >= crypto_pwhash_STRBYTES) {
        return true;
    }
    return crypto_pwhash_str_needs_rehash(encoded.c_str(), operationsLimit, memoryLimitBytes) != 0;
}

void PasswordDigest::legacySha256(std::u16string_view password, std::u16string_view name,
                                  std::array<unsigned char, 32>& out) {
    ensureSodium();
    std::vector<unsigned char> input = utf16LeBytes(password, name);
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    crypto_hash_sha256_update(&state, input.data(), input.size());
    crypto_hash_sha256_final(&state, out.data());
    sodium_memzero(&state, sizeof state);
    wipe(input);
}

void PasswordDigest::legacyMd5(std::u16string_view password, std::u16string_view name,
                               std::array<unsigned char, 16>& out) {
    ensureSodium();
    std::vector<unsigned char> input = utf16LeBytes(password, name);
    mbedtls_md5_context state;
    mbedtls_md5_init(&state);
    mbedtls_md5_starts_ret(&state);
    mbedtls_md5_update_ret(&state, input.data(), input.size());
    mbedtls_md5_finish_ret(&state, out.data());
    mbedtls_md5_free(&state);  // zeroes the state
    wipe(input);
}

std::vector<unsigned char> PasswordDigest::legacySha256(std::u16string_view password, std::u16string_view name) {
    WipedBytes<32> digest;
    legacySha256(password, name, digest.bytes);
    return {digest.bytes.begin(), digest.bytes.end()};
}

bool PasswordDigest::verifyLegacy(const std::vector<unsigned char>& stored, std::u16string_view password,
                                  std::u16string_view name) {
    if (stored.empty()) {
        return false;
    }
    if (stored.size() == 16) {
        WipedBytes<16> digest;
        legacyMd5(password, name, digest.bytes);
        return constantTimeEqual(digest.bytes.data(), stored.data(), 16);
    }
    if (stored.size() != 32) {
        VAssertDoAssertion(u"UserAccount::isCorrectPassword", __LINE__, "bytes.size() == 32");
    }
    WipedBytes<32> padded;
    std::copy_n(stored.begin(), std::min<std::size_t>(stored.size(), 32), padded.bytes.begin());
    WipedBytes<32> digest;
    legacySha256(password, name, digest.bytes);
    return constantTimeEqual(digest.bytes.data(), padded.bytes.data(), 32);
}

bool PasswordDigest::constantTimeEqual(const unsigned char* a, const unsigned char* b, std::size_t length) {
    ensureSodium();
    return sodium_memcmp(a, b, length) == 0;
}

void PasswordDigest::wipe(std::vector<unsigned char>& bytes) { wipe(bytes.data(), bytes.size()); }

void PasswordDigest::wipe(void* bytes, std::size_t length) {
    if (bytes != nullptr && length != 0) {
        sodium_memzero(bytes, length);
    }
}
