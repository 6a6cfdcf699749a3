#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/Model/Language/LanguageInfo.h"
#include "Utils/Model/Base/InternationalString.h"

class LanguageStringTable;

// One language library as the language manager knows it: the name it was loaded under,
// its own name for its language (its text 670), its record and version, and its texts.
// Everything is copied out of the library when the object is made, so the object stays
// usable after the library has left the process.
class Language {
public:
    // The text number under which every language library holds its language's own name.
    static constexpr std::uint32_t kLanguageNameText = 670;

    Language(InternationalString dllName, const LanguageInfo& info, std::shared_ptr<const LanguageStringTable> strings);
    Language(const Language&) = default;
    Language(Language&&) = default;
    Language& operator=(const Language&) = default;
    Language& operator=(Language&&) = default;
    ~Language();

    // Whether text 670 can be loaded at all from the texts in use.
    static bool isLanguageNameDefined();

    const InternationalString& getDllName() const { return m_dllName; }
    const InternationalString& getLanguageName() const { return m_languageName; }
    // The language identifier: sublanguage * 1024 + primary language.
    int getId() const { return getLocaleId(); }
    int getLanguageIdentifier() const { return getLocaleId(); }
    std::uint16_t getLocaleId() const;
    // The platform's three-letter abbreviation of the identifier ("ENU"), empty when unknown.
    InternationalString getLanguageIdString() const;
    std::int32_t getBytesPerChar() const { return m_info.getBytesPerChar(); }
    double getSizeRelativeToLatin() const { return m_info.getSizeRelativeToLatin(); }
    std::int32_t getPhoneCode() const { return m_info.getPhoneCode(); }
    // The four version numbers; empty when the library gives none.
    const std::vector<std::int32_t>& getVersion() const { return m_version; }
    const LanguageInfo& getInfo() const { return m_info; }
    // The library's texts; null for a library without a table.
    const std::shared_ptr<const LanguageStringTable>& getStrings() const { return m_strings; }

private:
    InternationalString m_dllName;
    InternationalString m_languageName;
    LanguageInfo m_info;
    std::vector<std::int32_t> m_version;
    std::shared_ptr<const LanguageStringTable> m_strings;
};
