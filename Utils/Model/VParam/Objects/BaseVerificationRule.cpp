#include "Utils/Model/VParam/Objects/BaseVerificationRule.h"

#include "Utils/Model/VParam/Objects/VerifierInfo.h"
#include "Utils/Model/Base/VAssert.h"

const VerifierInfo* BaseVerificationRule::runningVerifier(const char16_t* function, int line) const {
    if (m_pVerifierInfo == nullptr) {
        VAssertDoAssertion(function, line, "m_pVerifierInfo != NULL");
    }
    return m_pVerifierInfo;
}

void BaseVerificationRule::addError(int id, const char16_t* message, const ParamObject* object) const {
    if (const VerifierInfo* verifier = runningVerifier(u"BaseVerificationRule::addError", __LINE__)) {
        verifier->addError(id, message, object);
    }
}

void BaseVerificationRule::addWarning(int id, const char16_t* message, const ParamObject* object) const {
    if (const VerifierInfo* verifier = runningVerifier(u"BaseVerificationRule::addWarning", __LINE__)) {
        verifier->addWarning(id, message, object);
    }
}

void BaseVerificationRule::addInformation(int id, const char16_t* message, const ParamObject* object) const {
    if (const VerifierInfo* verifier = runningVerifier(u"BaseVerificationRule::addInformation", __LINE__)) {
        verifier->addInformation(id, message, object);
    }
}

void BaseVerificationRule::addWarning(int id, const Warning& warning) const {
    if (const VerifierInfo* verifier = runningVerifier(u"BaseVerificationRule::addWarning", __LINE__)) {
        verifier->addWarning(id, warning);
    }
}

void BaseVerificationRule::addWarnings(int id, const std::vector<Warning>& warnings) const {
    if (const VerifierInfo* verifier = runningVerifier(u"BaseVerificationRule::addWarnings", __LINE__)) {
        verifier->addWarnings(id, warnings);
    }
}
