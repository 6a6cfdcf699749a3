#include "Utils/Model/CoreUtils/Warning.h"

#include "Utils/Model/CoreUtils/Text/InternationalMsg.h"
#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"

#include <algorithm>

namespace {

constexpr std::int32_t kResolveWarningsString = 350;
constexpr std::int32_t kProceedQuestionString = 320;

}  // namespace

Warning::Warning(const char16_t* text) : m_warningMessage(text) {}

Warning::Warning(const InternationalString& text) : m_warningMessage(text) {}

Warning::Warning(const InternationalMsg& text) : m_warningMessage(text.getString()) {}

Warning::Warning(const char16_t* text, const VParamKey& key) : m_warningMessage(text), m_paramList{key} {}

Warning::Warning(const char16_t* text, const VParamKey& key1, const VParamKey& key2)
    : m_warningMessage(text), m_paramList{key1, key2} {}

Warning::Warning(std::int32_t stringId) : m_warningMessage(loadStringFromResourceId(stringId)) {}

Warning::Warning(std::int32_t stringId, const VParamKey& key)
    : m_warningMessage(loadStringFromResourceId(stringId)), m_paramList{key} {}

Warning::Warning(std::int32_t stringId, const VParamKey& key1, const VParamKey& key2)
    : m_warningMessage(loadStringFromResourceId(stringId)), m_paramList{key1, key2} {}

Warning::~Warning() = default;

bool Warning::operator==(const Warning& other) const {
    return m_warningMessage == other.m_warningMessage && m_paramList == other.m_paramList;
}

bool Warning::operator<(const Warning& other) const {
    if (m_warningMessage != other.m_warningMessage) {
        return m_warningMessage.compare(other.m_warningMessage) < 0;
    }
    return std::lexicographical_compare(m_paramList.begin(), m_paramList.end(), other.m_paramList.begin(),
                                        other.m_paramList.end());
}

const InternationalString Warning::formatWarningMessage(std::vector<Warning> warnings) {
    InternationalString text = loadStringFromResourceId(kResolveWarningsString);
    int number = 1;
    for (const Warning& warning : warnings) {
        text += formatString(u"\t%d. ", number++);
        text += warning.getWarningMessage();
        text += u"\t\n";
    }
    text += u"\n";
    text += loadStringFromResourceId(kProceedQuestionString);
    return text;
}
