// Secrets must not outlive their use in memory the program hands back: the copies of a
// password made to check or hash it, the digests computed from a typed password, the
// issuing secret of the recovery codes and their HMAC are wiped before they are freed.
//
// This test program replaces the global allocation functions (with malloc and free, as the
// standard ones are) so that, while a watch runs, every block is looked into as it is freed
// for the bytes a secret would have left there.
#include "Utils/Model/Checksums/MD5Calculator.h"
#include "Utils/Model/Checksums/Sha256Hash.h"
#include "Utils/Model/Security/AuthenticatedCipher.h"
#include "Utils/Model/Security/PasswordDigest.h"
#include "Utils/Model/Security/QuoteCodeEncryptor.h"
#include "Utils/Model/Security/SecurityPassword.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

// Set before a watch starts and left alone while it runs, so that reading them from the
// deallocation functions needs no lock (and allocates nothing).
constinit std::atomic<bool> g_watching{false};
constinit const unsigned char* g_secret = nullptr;
constinit std::size_t g_secretLength = 0;
constinit std::atomic<int> g_sightings{0};

void lookInto(void* block) {
    if (block == nullptr || !g_watching.load(std::memory_order_acquire)) {
        return;
    }
    if (::memmem(block, ::malloc_usable_size(block), g_secret, g_secretLength) != nullptr) {
        g_sightings.fetch_add(1);
    }
}

void* allocate(std::size_t size) noexcept { return std::malloc(size == 0 ? 1 : size); }

void release(void* block) noexcept {
    lookInto(block);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* block = allocate(size)) {
        return block;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }

namespace {

// Counts the blocks freed while it lives that still hold the secret's bytes.
class FreedMemoryWatch {
public:
    explicit FreedMemoryWatch(const std::vector<unsigned char>& secret) {
        g_secret = secret.data();
        g_secretLength = secret.size();
        g_sightings = 0;
        g_watching.store(true, std::memory_order_release);
    }
    ~FreedMemoryWatch() { g_watching.store(false, std::memory_order_release); }
    FreedMemoryWatch(const FreedMemoryWatch&) = delete;
    FreedMemoryWatch& operator=(const FreedMemoryWatch&) = delete;

    int sightings() const { return g_sightings.load(); }
};

constexpr const char16_t* kTypedPassword = u"Wipe-Me-Sentinel-7";
constexpr const char* kIssuingSecret = "Issuing-Secret-Sentinel-0042";

std::vector<unsigned char> utf16Le(std::u16string_view text) {
    std::vector<unsigned char> bytes;
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
        bytes.push_back(static_cast<unsigned char>(unit >> 8));
    }
    return bytes;
}

std::vector<unsigned char> md5Of(const std::vector<unsigned char>& bytes) {
    MD5Calculator md5;
    md5.calculate(bytes);
    return md5.getVectorResult();
}

std::vector<unsigned char> recoveryMac(const std::string& quoteCode) {
    return hmacSha256(reinterpret_cast<const std::uint8_t*>(kIssuingSecret), std::strlen(kIssuingSecret),
                      reinterpret_cast<const std::uint8_t*>(quoteCode.data()), quoteCode.size());
}

struct SecretUse {
    const char* what;
    std::vector<unsigned char> secret;  // the bytes that must not be found in freed memory
    std::function<void()> use;
};

TEST(SecretWipeTest, NoSecretIsLeftInFreedMemory) {
    QuoteCodeEncryptor::setIssuingSecret(kIssuingSecret);
    QuoteCodeEncryptor encryptor;
    encryptor.setQuoteCode(u"12345678");
    const std::vector<unsigned char> stored = utf16Le(u"Stored-Pass-1alice");
    const std::vector<unsigned char> storedMd5 = md5Of(stored);
    const std::vector<unsigned char> storedSha256 = Sha256Hash::calculateHash(stored).toVector();
    const std::vector<SecretUse> uses = {
        {"the copy a password is checked against the rules in", utf16Le(kTypedPassword),
         [] { EXPECT_TRUE(SecurityPassword::isValidPassword(kTypedPassword)); }},
        {"the bytes of a password given to MD5 for its key", utf16Le(kTypedPassword),
         [] {
             const SecurityPassword password(kTypedPassword);
             EXPECT_TRUE(password.isCorrect(kTypedPassword));
         }},
        {"the MD5 digest of a typed password checked against an older digest",
         md5Of(utf16Le(std::u16string(kTypedPassword) + u"alice")),
         [&] { EXPECT_FALSE(PasswordDigest::verifyLegacy(storedMd5, kTypedPassword, u"alice")); }},
        {"the SHA-256 digest of a typed password checked against an older digest",
         Sha256Hash::calculateHash(utf16Le(std::u16string(kTypedPassword) + u"alice")).toVector(),
         [&] { EXPECT_FALSE(PasswordDigest::verifyLegacy(storedSha256, kTypedPassword, u"alice")); }},
        {"the issuing secret while a recovery code is computed",
         std::vector<unsigned char>(kIssuingSecret, kIssuingSecret + std::strlen(kIssuingSecret)),
         [&] { (void)encryptor.calculateRecoveryCode(); }},
        {"the HMAC a recovery code is computed from", recoveryMac("12345678"),
         [&] { (void)encryptor.calculateRecoveryCode(); }},
        {"the HMAC while a recovery code is checked", recoveryMac("12345678"),
         [&] { EXPECT_FALSE(encryptor.validateRecoveryCode(u"1234567")); }},
    };
    for (const SecretUse& row : uses) {
        SCOPED_TRACE(row.what);
        const FreedMemoryWatch watch(row.secret);
        row.use();
        EXPECT_EQ(watch.sightings(), 0);
    }
    QuoteCodeEncryptor::setIssuingSecret(QuoteCodeEncryptor::defaultIssuingSecret);
}

// The watch itself sees what it is meant to see.
TEST(SecretWipeTest, TheWatchSeesAnUnwipedCopyAndNotAWipedOne) {
    const std::vector<unsigned char> secret = utf16Le(kTypedPassword);
    {
        const FreedMemoryWatch watch(secret);
        { const std::vector<unsigned char> copy = secret; }
        EXPECT_EQ(watch.sightings(), 1);
    }
    {
        const FreedMemoryWatch watch(secret);
        {
            std::vector<unsigned char> copy = secret;
            PasswordDigest::wipe(copy);
        }
        EXPECT_EQ(watch.sightings(), 0);
    }
}

}  // namespace
