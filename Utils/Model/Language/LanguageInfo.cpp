#include "Utils/Model/Language/LanguageInfo.h"

LanguageInfo::LanguageInfo(const std::int32_t* version, std::uint16_t codePage, std::uint16_t primaryLanguage,
                           std::uint16_t subLanguage, std::int32_t phoneCode, double sizeRelativeToLatin,
                           std::int32_t bytesPerChar)
    : m_sizeRelativeToLatin(sizeRelativeToLatin),
      m_bytesPerChar(bytesPerChar),
      m_primaryLanguage(primaryLanguage),
      m_subLanguage(subLanguage),
      m_codePage(codePage),
      m_phoneCode(phoneCode) {
    if (version != nullptr) {
        m_version = Version{version[0], version[1], version[2], version[3]};
    }
}

LanguageInfo::~LanguageInfo() = default;

const LanguageInfo& LanguageInfo::getDefault() {
    static const LanguageInfo defaultRecord(nullptr, 1252, 9, 1, 44, 1.0, 1);
    return defaultRecord;
}

std::vector<InternationalString> LanguageInfo::getSupportedLangCodes() const { return m_supportedLangCodes; }
