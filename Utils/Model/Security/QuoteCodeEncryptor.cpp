#include "Utils/Model/Security/QuoteCodeEncryptor.h"

#include "Platform/Dispatch/Event.h"
#include "Utils/Model/CoreUtils/Threads/SynchronousWait.h"
#include "Utils/Model/Security/AuthenticatedCipher.h"
#include "Utils/Model/Security/PasswordDigest.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"

#include <sodium.h>

#include <mutex>

const char* const QuoteCodeEncryptor::defaultIssuingSecret = "ORV account recovery 2f6b1d";

namespace {

std::mutex& secretLock() {
    static std::mutex lock;
    return lock;
}

std::string& issuingSecret() {
    static std::string secret = QuoteCodeEncryptor::defaultIssuingSecret;
    return secret;
}

InternationalString zeroPadded(std::uint32_t value, int width) {
    std::u16string text(static_cast<std::size_t>(width), u'0');
    for (int i = width - 1; i >= 0 && value > 0; --i) {
        text[static_cast<std::size_t>(i)] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    }
    return InternationalString(text);
}

}  // namespace

void QuoteCodeEncryptor::setIssuingSecret(const std::string& secret) {
    std::lock_guard<std::mutex> guard(secretLock());
    std::string& held = issuingSecret();
    // The new secret may be shorter: the old one must not linger behind it.
    PasswordDigest::wipe(held.data(), held.size());
    held = secret;
}

std::string QuoteCodeEncryptor::getIssuingSecret() {
    std::lock_guard<std::mutex> guard(secretLock());
    return issuingSecret();
}

void QuoteCodeEncryptor::generateQuoteCode() {
    PasswordDigest::ensureSodium();
    m_quoteCode = zeroPadded(randombytes_uniform(100000000u), quoteCodeLength);
}

InternationalString QuoteCodeEncryptor::calculateRecoveryCode() const {
    PasswordDigest::ensureSodium();
    std::string message;
    for (char16_t unit : m_quoteCode) {
        message.push_back(unit < 128 ? static_cast<char>(unit) : '?');
    }
    // The secret is used where it is held, under its lock: no copy of it is made.
    std::vector<std::uint8_t> mac;
    {
        std::lock_guard<std::mutex> guard(secretLock());
        const std::string& secret = issuingSecret();
        mac = hmacSha256(reinterpret_cast<const std::uint8_t*>(secret.data()), secret.size(),
                         reinterpret_cast<const std::uint8_t*>(message.data()), message.size());
    }
    const std::uint32_t value = (static_cast<std::uint32_t>(mac[0]) << 24) |
                                (static_cast<std::uint32_t>(mac[1]) << 16) | (static_cast<std::uint32_t>(mac[2]) << 8) |
                                mac[3];
    PasswordDigest::wipe(mac);
    return zeroPadded(value % 1000000u, recoveryCodeLength);
}

bool QuoteCodeEncryptor::validateRecoveryCode(const InternationalString& code) const {
    InternationalString expected = calculateRecoveryCode();
    const bool valid =
        code.size() == expected.size() &&
        PasswordDigest::constantTimeEqual(reinterpret_cast<const unsigned char*>(code.data()),
                                          reinterpret_cast<const unsigned char*>(expected.data()),
                                          expected.size() * sizeof(char16_t));
    PasswordDigest::wipe(expected.data(), expected.size() * sizeof(char16_t));
    return valid;
}

const StringParamInfo& QuoteCodeEncryptor::getQuoteCodeStringParamInfo() {
    static const StringParamInfo s_quoteCodeStringParamInfo(13, 0, 0, nullptr, false, false, 0, recoveryCodeLength,
                                                            nullptr);
    return s_quoteCodeStringParamInfo;
}

RecoveryAttemptLimiter::RecoveryAttemptLimiter() : m_sleeper(&RecoveryAttemptLimiter::waitServingTheUi) {}

void RecoveryAttemptLimiter::waitServingTheUi(std::int64_t milliseconds) {
    orv::dispatch::Event never(orv::dispatch::Event::ResetMode::Manual, false);
    SynchronousWait::wait(never, static_cast<std::uint32_t>(milliseconds));
}

RecoveryAttemptLimiter::RecoveryAttemptLimiter(Sleeper sleeper) : m_sleeper(std::move(sleeper)) {}

std::int64_t RecoveryAttemptLimiter::backOffMilliseconds(int failures) {
    if (failures <= 0) {
        return 0;
    }
    const int shift = std::min(failures - 1, 10);
    return std::int64_t{1000} << shift;
}

bool RecoveryAttemptLimiter::recordFailureAndWait() {
    ++m_failures;
    if (isExhausted()) {
        return false;
    }
    if (m_sleeper) {
        m_sleeper(backOffMilliseconds(m_failures));
    }
    return true;
}
