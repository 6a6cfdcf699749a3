#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Password digests of the program's own users. New digests are Argon2id (libsodium's
// encoded form, which carries its own random salt and cost); the older SHA-256 and MD5
// digests of a password followed by the account's encoding name are still recognised so
// that their owners can log on once and have them replaced.
class PasswordDigest {
public:
    // Cost of new digests: at least 19 MiB and two passes (one lane).
    static constexpr std::size_t memoryLimitBytes = 19u * 1024u * 1024u;
    static constexpr unsigned long long operationsLimit = 2;
    // The most a stored digest may ask for before a check is refused: a digest naming a
    // huge cost would otherwise make every logon attempt allocate and spin that much.
    static constexpr unsigned long long maximumMemoryKiB = 256u * 1024u;
    static constexpr unsigned long long maximumOperations = 16;

    // The UTF-16LE bytes of the password followed by the name, without terminator.
    static std::vector<unsigned char> utf16LeBytes(std::u16string_view password, std::u16string_view name);

    // A new Argon2id digest (ASCII, "$argon2id$..."); empty when the digest could not be made.
    static std::string hashArgon2id(std::u16string_view password, std::u16string_view name);
    // Constant-time check against an encoded Argon2id digest; false for anything malformed.
    static bool verifyArgon2id(const std::string& encoded, std::u16string_view password, std::u16string_view name);
    // Spends the time of one check, so that an unknown account name costs what a known one does.
    static void verifyAgainstDecoy(std::u16string_view password);
    // Makes the digest the decoy check runs against (itself as costly as a check), so that
    // the first unknown name costs no more than any later one. The user manager does this
    // when it starts; verifyAgainstDecoy makes it when nobody did.
    static void prepareDecoy();
    static bool isDecoyPrepared();
    // True when the encoded digest names Argon2id version 19 with one lane and costs
    // within the maxima above.
    static bool isWithinCostLimits(std::string_view encoded);
    // True when the digest was made with a lower cost than the current one.
    static bool needsRehash(const std::string& encoded);

    // The older forms: 16 bytes MD5 or 32 bytes SHA-256 of utf16LeBytes(password, name).
    // Every copy of the password's bytes, the hash states and the digests of a check are
    // wiped before these return; the digests written to `out` are the caller's to wipe.
    static bool verifyLegacy(const std::vector<unsigned char>& stored, std::u16string_view password,
                             std::u16string_view name);
    static std::vector<unsigned char> legacySha256(std::u16string_view password, std::u16string_view name);
    static void legacySha256(std::u16string_view password, std::u16string_view name,
                             std::array<unsigned char, 32>& out);
    static void legacyMd5(std::u16string_view password, std::u16string_view name, std::array<unsigned char, 16>& out);

    static bool constantTimeEqual(const unsigned char* a, const unsigned char* b, std::size_t length);
    // Overwrites the bytes so that a password does not linger in freed memory.
    static void wipe(std::vector<unsigned char>& bytes);
    static void wipe(void* bytes, std::size_t length);

    // Makes sure libsodium is initialised; true when it is usable.
    static bool ensureSodium();
};
