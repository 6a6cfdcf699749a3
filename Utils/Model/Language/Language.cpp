#include "Utils/Model/Language/Language.h"

#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Language/LanguageIdentifiers.h"
#include "Utils/Model/Language/LanguageStringTable.h"

Language::Language(InternationalString dllName, const LanguageInfo& info,
                   std::shared_ptr<const LanguageStringTable> strings)
    : m_dllName(std::move(dllName)), m_info(info), m_strings(std::move(strings)) {
    if (m_strings != nullptr) {
        m_languageName = m_strings->findString(kLanguageNameText).value_or(InternationalString());
    }
    if (m_info.getVersion().has_value()) {
        m_version.assign(m_info.getVersion()->begin(), m_info.getVersion()->end());
    }
}

Language::~Language() = default;

bool Language::isLanguageNameDefined() {
    return findStringResource(static_cast<std::int32_t>(kLanguageNameText)).has_value();
}

std::uint16_t Language::getLocaleId() const { return makeLanguageId(m_info.getPrimaryLanguage(), m_info.getSubLanguage()); }

InternationalString Language::getLanguageIdString() const { return getLanguageAbbreviation(getLocaleId()); }
