#pragma once

#include "Utils/Model/Security/SecretKeyFile.h"

#include <cstdint>
#include <optional>
#include <vector>

// AES-256-GCM sealing of a whole file's content: a 4-byte magic "ORVG", a format byte,
// a random 12-byte nonce, the cipher text and the 16-byte tag. The magic and format byte
// are authenticated with the content.
class AuthenticatedCipher {
public:
    static constexpr std::size_t nonceBytes = 12;
    static constexpr std::size_t tagBytes = 16;
    static constexpr std::size_t headerBytes = 5;
    static constexpr std::uint8_t formatVersion = 1;

    // Empty when the cipher could not be run.
    static std::optional<std::vector<std::uint8_t>> seal(const SecretKeyFile::Key& key,
                                                         const std::vector<std::uint8_t>& plain);
    // None when the bytes are not a sealed file or were changed or sealed under another key.
    static std::optional<std::vector<std::uint8_t>> open(const SecretKeyFile::Key& key,
                                                         const std::vector<std::uint8_t>& sealed);
    // True when the bytes begin like a sealed file (the older form has no header).
    static bool looksSealed(const std::vector<std::uint8_t>& bytes);
};

// HMAC-SHA256 of bytes under a key of any length; the working state is wiped afterwards.
std::vector<std::uint8_t> hmacSha256(const std::uint8_t* key, std::size_t keyLength, const std::uint8_t* bytes,
                                     std::size_t length);
// HMAC-SHA256 of bytes under a 32-byte key.
std::vector<std::uint8_t> hmacSha256(const SecretKeyFile::Key& key, const std::vector<std::uint8_t>& bytes);
