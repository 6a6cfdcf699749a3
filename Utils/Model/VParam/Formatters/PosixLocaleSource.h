#pragma once

#include <map>
#include <string>

#include "Utils/Model/VParam/Formatters/LocaleSource.h"

// The user's regional settings as the C library's locale data gives them: the locale
// named by the environment (LC_ALL, LC_*, LANG) unless a name is given. Separators,
// date order and clock are read off the locale's date and time formats, once, when the
// source is made.
class PosixLocaleSource : public LocaleSource {
public:
    // An empty name means the user's locale from the environment. A locale that is not
    // installed falls back to "C".
    explicit PosixLocaleSource(const std::string& localeName = std::string());

    std::optional<InternationalString> getSetting(LocaleItem item) const override;
    std::uint16_t getSystemDefaultLangId() const override;

private:
    std::map<LocaleItem, InternationalString> m_items;
    std::uint16_t m_langId = 0x0409;
};
