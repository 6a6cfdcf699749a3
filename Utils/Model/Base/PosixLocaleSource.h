#pragma once

#include <map>
#include <string>
#include <string_view>

#include "Utils/Model/Base/LocaleSource.h"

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

    // The items that are read off a locale's formats (date format, time format and
    // 12-hour time format as strftime writes them): date and time separators, date order,
    // clock and marker position.
    static std::map<LocaleItem, InternationalString> itemsFromFormats(std::string_view dateFormat,
                                                                      std::string_view timeFormat,
                                                                      std::string_view amPmTimeFormat);

private:
    std::map<LocaleItem, InternationalString> m_items;
    std::uint16_t m_langId = 0x0409;
};
