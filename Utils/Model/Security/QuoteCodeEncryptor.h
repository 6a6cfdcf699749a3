#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>
#include <functional>
#include <string>

class StringParamInfo;

// The quote-code / recovery-code exchange: the program shows an 8-digit quote code, the
// distributor's support computes the matching 6-digit recovery code with the same
// routine, and the program accepts the code when it matches.
class QuoteCodeEncryptor {
public:
    static constexpr int quoteCodeLength = 8;
    static constexpr int recoveryCodeLength = 6;

    QuoteCodeEncryptor() = default;
    QuoteCodeEncryptor(const QuoteCodeEncryptor&) = default;
    QuoteCodeEncryptor(QuoteCodeEncryptor&&) = default;
    QuoteCodeEncryptor& operator=(const QuoteCodeEncryptor&) = default;
    QuoteCodeEncryptor& operator=(QuoteCodeEncryptor&&) = default;
    ~QuoteCodeEncryptor() = default;

    // A new quote code from the system's random source (all 8 digits random).
    void generateQuoteCode();
    void setQuoteCode(const InternationalString& quoteCode) { m_quoteCode = quoteCode; }
    InternationalString getQuoteCode() const { return m_quoteCode; }

    // HMAC-SHA256 of the quote code's digits under the issuing secret, reduced to 6 digits.
    InternationalString calculateRecoveryCode() const;
    // Exact match with the computed code, compared in constant time.
    bool validateRecoveryCode(const InternationalString& code) const;

    static const StringParamInfo& getQuoteCodeStringParamInfo();

    // The secret shared with the issuing side. A built-in default that the host may
    // replace from its settings.
    static void setIssuingSecret(const std::string& secret);
    static std::string getIssuingSecret();
    static const char* const defaultIssuingSecret;

private:
    InternationalString m_quoteCode;
};

// Limits recovery-code attempts: a fixed number per dialogue, with a growing pause
// after each wrong code so that the codes cannot be tried quickly.
class RecoveryAttemptLimiter {
public:
    using Sleeper = std::function<void(std::int64_t milliseconds)>;

    static constexpr int maximumAttempts = 5;

    RecoveryAttemptLimiter();
    explicit RecoveryAttemptLimiter(Sleeper sleeper);

    // Records a wrong code and waits the back-off; false once no attempt is left.
    bool recordFailureAndWait();
    int getFailures() const { return m_failures; }
    bool isExhausted() const { return m_failures >= maximumAttempts; }

    // 1 s after the first wrong code, doubling each time.
    static std::int64_t backOffMilliseconds(int failures);
    // The default sleeper: waits without freezing the user interface (its queue is served).
    static void waitServingTheUi(std::int64_t milliseconds);

private:
    Sleeper m_sleeper;
    int m_failures = 0;
};
