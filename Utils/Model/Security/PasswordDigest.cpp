#include "Utils/Model/Security/PasswordDigest.h"

#include "Utils/Model/Checksums/MD5Calculator.h"
#include "Utils/Model/Checksums/Sha256Hash.h"
#include "Utils/Model/Base/VAssert.h"

#include <sodium.h>

#include <array>
#include <optional>
#include <string_view>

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
    static const std::string decoy = hashArgon2id(u"decoy-password", u"");
    (void)verifyArgon2id(decoy, password, u"");
}

bool PasswordDigest::needsRehash(const std::string& encoded) {
    if (!ensureSodium() || encoded.size() >= crypto_pwhash_STRBYTES) {
        return true;
    }
    return crypto_pwhash_str_needs_rehash(encoded.c_str(), operationsLimit, memoryLimitBytes) != 0;
}

std::vector<unsigned char> PasswordDigest::legacySha256(std::u16string_view password, std::u16string_view name) {
    std::vector<unsigned char> input = utf16LeBytes(password, name);
    std::vector<unsigned char> digest = Sha256Hash::calculateHash(input).toVector();
    wipe(input);
    return digest;
}

bool PasswordDigest::verifyLegacy(const std::vector<unsigned char>& stored, std::u16string_view password,
                                  std::u16string_view name) {
    if (stored.empty()) {
        return false;
    }
    if (stored.size() == 16) {
        std::vector<unsigned char> input = utf16LeBytes(password, name);
        MD5Calculator md5;
        md5.calculate(input);
        wipe(input);
        const std::vector<unsigned char> digest = md5.getVectorResult();
        return constantTimeEqual(digest.data(), stored.data(), 16);
    }
    if (stored.size() != 32) {
        VAssertDoAssertion(u"UserAccount::isCorrectPassword", __LINE__, "bytes.size() == 32");
    }
    std::vector<unsigned char> padded(32, 0);
    std::copy_n(stored.begin(), std::min<std::size_t>(stored.size(), 32), padded.begin());
    const std::vector<unsigned char> digest = legacySha256(password, name);
    return constantTimeEqual(digest.data(), padded.data(), 32);
}

bool PasswordDigest::constantTimeEqual(const unsigned char* a, const unsigned char* b, std::size_t length) {
    ensureSodium();
    return sodium_memcmp(a, b, length) == 0;
}

void PasswordDigest::wipe(std::vector<unsigned char>& bytes) {
    if (!bytes.empty()) {
        sodium_memzero(bytes.data(), bytes.size());
    }
}
