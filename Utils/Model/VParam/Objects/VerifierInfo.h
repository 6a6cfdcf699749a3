#pragma once

#include "Utils/Model/VParam/Objects/VerifyIssue.h"

#include <memory>
#include <vector>

class BaseVerificationRule;
class Warning;

// The verification rules of a class schema and the issues of the last verification.
// One verification runs at a time per schema (on the UI thread).
class VerifierInfo {
public:
    using IssueList = std::vector<VerifyIssue>;

    VerifierInfo();
    virtual ~VerifierInfo();
    VerifierInfo(const VerifierInfo&) = delete;
    VerifierInfo& operator=(const VerifierInfo&) = delete;

    void addRule(std::unique_ptr<BaseVerificationRule> rule);
    std::size_t getRuleCount() const { return m_rules.size(); }

    // Runs every rule on the object, in the order added; true when any issue was found.
    bool verifyRules(const ParamObject& object) const;

    const IssueList& getErrors() const { return m_errors; }
    const IssueList& getWarnings() const { return m_warnings; }
    const IssueList& getInformation() const { return m_information; }

    // The object that issues without an object of their own are about.
    void setElement(const ParamObject& object) const { m_pParamObject = &object; }

protected:
    friend class BaseVerificationRule;

    // A null object stands for the element under verification.
    void addError(int id, const char16_t* message, const ParamObject* object = nullptr) const;
    void addWarning(int id, const char16_t* message, const ParamObject* object = nullptr) const;
    void addInformation(int id, const char16_t* message, const ParamObject* object = nullptr) const;
    void addWarning(int id, const Warning& warning) const;
    void addWarnings(int id, const std::vector<Warning>& warnings) const;

private:
    void addIssue(IssueList& list, VerifyIssue::IssueType type, int id, const char16_t* message,
                  const ParamObject* object, const char16_t* function) const;

    std::vector<std::unique_ptr<BaseVerificationRule>> m_rules;
    mutable const ParamObject* m_pParamObject = nullptr;
    mutable IssueList m_errors;
    mutable IssueList m_warnings;
    mutable IssueList m_information;
};
