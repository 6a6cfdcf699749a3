#include "Utils/Model/VParam/Objects/VerifierInfo.h"

#include "Utils/Model/VParam/Objects/BaseVerificationRule.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/Warning.h"

VerifierInfo::VerifierInfo() = default;
VerifierInfo::~VerifierInfo() = default;

void VerifierInfo::addRule(std::unique_ptr<BaseVerificationRule> rule) {
    if (rule) {
        m_rules.push_back(std::move(rule));
    }
}

bool VerifierInfo::verifyRules(const ParamObject& object) const {
    m_pParamObject = &object;
    m_errors.clear();
    m_warnings.clear();
    m_information.clear();
    for (const std::unique_ptr<BaseVerificationRule>& rule : m_rules) {
        // The rule is cleared again even when it throws, so it never points at a
        // verification that has ended.
        struct RunningRule {
            BaseVerificationRule& rule;
            ~RunningRule() { rule.clearRuleList(); }
        } running{*rule};
        rule->setRuleList(*this);
        rule->verify(object);
    }
    return !m_errors.empty() || !m_warnings.empty() || !m_information.empty();
}

void VerifierInfo::addIssue(IssueList& list, VerifyIssue::IssueType type, int id, const char16_t* message,
                            const ParamObject* object, const char16_t* function) const {
    if (object == nullptr) {
        object = m_pParamObject;
        if (object == nullptr) {
            VAssertDoAssertion(function, __LINE__, "pParamObject != NULL");
            return;
        }
    }
    list.emplace_back(type, id, *object, message);
}

void VerifierInfo::addError(int id, const char16_t* message, const ParamObject* object) const {
    addIssue(m_errors, VerifyIssue::Error, id, message, object, u"VerifierInfo::addError");
}

void VerifierInfo::addWarning(int id, const char16_t* message, const ParamObject* object) const {
    addIssue(m_warnings, VerifyIssue::Warning, id, message, object, u"VerifierInfo::addWarning");
}

void VerifierInfo::addInformation(int id, const char16_t* message, const ParamObject* object) const {
    addIssue(m_information, VerifyIssue::Information, id, message, object, u"VerifierInfo::addInformation");
}

void VerifierInfo::addWarning(int id, const Warning& warning) const {
    if (m_pParamObject == nullptr) {
        VAssertDoAssertion(u"VerifierInfo::addWarning", __LINE__, "m_pParamObject != NULL");
        return;
    }
    m_warnings.emplace_back(VerifyIssue::Warning, id, *m_pParamObject, warning.getWarningMessage().c_str());
}

void VerifierInfo::addWarnings(int id, const std::vector<Warning>& warnings) const {
    if (m_pParamObject == nullptr) {
        VAssertDoAssertion(u"VerifierInfo::addWarnings", __LINE__, "m_pParamObject != NULL");
        return;
    }
    for (const Warning& warning : warnings) {
        m_warnings.emplace_back(VerifyIssue::Warning, id, *m_pParamObject, warning.getWarningMessage().c_str());
    }
}
