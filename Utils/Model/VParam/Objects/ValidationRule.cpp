#include "Utils/Model/VParam/Objects/ValidationRule.h"

#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"
#include "Utils/Model/VParam/Objects/ParamObject.h"
#include "Utils/Model/VParam/Objects/ValidateException.h"
#include "Utils/Model/CoreUtils/Warning.h"

ValidationRule::ValidationRule(const ObjectClassInfo& classInfo)
    : m_rule(InternationalString(u"Validates ") + classInfo.getName() + u"\n") {}

void ValidationRule::verify(const ParamObject& object) {
    std::vector<Warning> warnings;
    try {
        object.validate(warnings);
    } catch (const ValidateException& exception) {
        // The warnings found before the failure are still reported.
        addWarnings(kValidationWarningId, warnings);
        addError(kValidationErrorId, exception.getMessage());
        return;
    }
    if (!warnings.empty()) {
        addWarnings(kValidationWarningId, warnings);
    }
}
