#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "Utils/Model/Base/InternationalString.h"

// The record of a language library: its language identifier parts, code page, home
// country's telephone code, how much room its texts take, and its version. The version
// numbers are copied at construction, so nothing of the library's memory is used later.
class LanguageInfo {
public:
    using Version = std::array<std::int32_t, 4>;

    // version: four numbers, or null when the library gives none.
    LanguageInfo(const std::int32_t* version, std::uint16_t codePage, std::uint16_t primaryLanguage,
                 std::uint16_t subLanguage, std::int32_t phoneCode, double sizeRelativeToLatin,
                 std::int32_t bytesPerChar);
    LanguageInfo(const LanguageInfo&) = default;
    LanguageInfo(LanguageInfo&&) = default;
    LanguageInfo& operator=(const LanguageInfo&) = default;
    LanguageInfo& operator=(LanguageInfo&&) = default;
    virtual ~LanguageInfo();

    // The record of a library without one: US English, code page 1252, no version.
    static const LanguageInfo& getDefault();

    // Extra three-letter codes the language also serves (a copy).
    virtual std::vector<InternationalString> getSupportedLangCodes() const;
    void addSupportedLangCode(const InternationalString& code) { m_supportedLangCodes.push_back(code); }

    const std::optional<Version>& getVersion() const { return m_version; }
    double getSizeRelativeToLatin() const { return m_sizeRelativeToLatin; }
    std::int32_t getBytesPerChar() const { return m_bytesPerChar; }
    std::uint16_t getPrimaryLanguage() const { return m_primaryLanguage; }
    std::uint16_t getSubLanguage() const { return m_subLanguage; }
    std::uint16_t getCodePage() const { return m_codePage; }
    std::int32_t getPhoneCode() const { return m_phoneCode; }

private:
    std::vector<InternationalString> m_supportedLangCodes;
    std::optional<Version> m_version;
    double m_sizeRelativeToLatin;
    std::int32_t m_bytesPerChar;
    std::uint16_t m_primaryLanguage;
    std::uint16_t m_subLanguage;
    std::uint16_t m_codePage;
    std::int32_t m_phoneCode;
};
