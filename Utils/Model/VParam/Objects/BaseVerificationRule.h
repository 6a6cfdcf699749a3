#pragma once

#include <vector>

class ParamObject;
class VerifierInfo;
class Warning;

// A rule that checks a parameter object of a class as a whole. While its verify runs, the
// rule knows the VerifierInfo running it and reports issues through it.
class BaseVerificationRule {
public:
    virtual ~BaseVerificationRule() = default;

    virtual const char16_t* getRule() const = 0;
    virtual int getRuleId() const = 0;

    void setRuleList(const VerifierInfo& verifier) { m_pVerifierInfo = &verifier; }
    void clearRuleList() { m_pVerifierInfo = nullptr; }

protected:
    friend class VerifierInfo;

    BaseVerificationRule() = default;
    BaseVerificationRule(const BaseVerificationRule&) = default;
    BaseVerificationRule& operator=(const BaseVerificationRule&) = default;

    virtual void verify(const ParamObject& object) = 0;

    void addError(int id, const char16_t* message, const ParamObject* object = nullptr) const;
    void addWarning(int id, const char16_t* message, const ParamObject* object = nullptr) const;
    void addInformation(int id, const char16_t* message, const ParamObject* object = nullptr) const;
    void addWarning(int id, const Warning& warning) const;
    void addWarnings(int id, const std::vector<Warning>& warnings) const;

private:
    // Reported and null outside a verification.
    const VerifierInfo* runningVerifier(const char16_t* function, int line) const;

    const VerifierInfo* m_pVerifierInfo = nullptr;
};
