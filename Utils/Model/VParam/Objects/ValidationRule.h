#pragma once

#include "Utils/Model/VParam/Objects/BaseVerificationRule.h"
#include "Utils/Model/Base/InternationalString.h"

class ObjectClassInfo;

// Turns an object's own validation into issues: each validation warning becomes a warning
// (5001), a ValidateException an error (6001).
class ValidationRule : public BaseVerificationRule {
public:
    static constexpr int kValidationWarningId = 5001;
    static constexpr int kValidationErrorId = 6001;

    explicit ValidationRule(const ObjectClassInfo& classInfo);
    ValidationRule(const ValidationRule&) = default;
    ValidationRule(ValidationRule&&) = default;

    // "Validates <class name>\n".
    const char16_t* getRule() const override { return m_rule.c_str(); }
    int getRuleId() const override { return kValidationWarningId; }

protected:
    void verify(const ParamObject& object) override;

private:
    InternationalString m_rule;
};
