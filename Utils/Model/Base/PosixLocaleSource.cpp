#include "Utils/Model/Base/PosixLocaleSource.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <vector>
#include <string_view>
#include <utility>

namespace {

// Expands the composite conversions of a date or time format into their parts, so that
// separators and field order can be read off one flat format.
std::string expandComposites(std::string_view format) {
    std::string result;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            result += format[i];
            continue;
        }
        const char conversion = format[i + 1];
        switch (conversion) {
            case 'D': result += "%m/%d/%y"; break;
            case 'F': result += "%Y-%m-%d"; break;
            case 'T': result += "%H:%M:%S"; break;
            case 'R': result += "%H:%M"; break;
            case 'r': result += "%I:%M:%S %p"; break;
            default: result += '%'; result += conversion; break;
        }
        ++i;
    }
    return result;
}

bool isModifier(char c) {
    return c == 'E' || c == 'O' || c == '-' || c == '_' || c == '0' || c == '^' || c == '#';
}

// The conversions of a format in order (modifiers dropped), each with the literal text
// that follows it up to the next conversion.
std::vector<std::pair<char, std::string>> conversionsOf(std::string_view format) {
    std::vector<std::pair<char, std::string>> result;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            if (!result.empty()) {
                result.back().second += format[i];
            }
            continue;
        }
        std::size_t j = i + 1;
        while (j < format.size() && isModifier(format[j])) {
            ++j;
        }
        if (j < format.size()) {
            result.emplace_back(format[j], std::string());
        }
        i = j;
    }
    return result;
}

// The literal text after the first of the given conversions, trimmed of blanks unless it
// is nothing but blanks.
std::string separatorAfter(std::string_view format, std::string_view fieldConversions,
                           const char* fallback) {
    for (const auto& [conversion, literal] : conversionsOf(format)) {
        if (fieldConversions.find(conversion) == std::string_view::npos) {
            continue;
        }
        if (literal.empty()) {
            return fallback;
        }
        const auto first = literal.find_first_not_of(' ');
        if (first == std::string::npos) {
            return literal;
        }
        return literal.substr(first, literal.find_last_not_of(' ') - first + 1);
    }
    return fallback;
}

// The order of day, month and year in a date format, as the locale query reports it:
// "0" month first, "1" day first, "2" year first.
std::string dateOrderOf(std::string_view format) {
    for (const auto& conversion : conversionsOf(format)) {
        switch (conversion.first) {
            case 'm': case 'b': case 'B': case 'h': return "0";
            case 'd': case 'e': return "1";
            case 'y': case 'Y': case 'C': case 'G': return "2";
            default: break;
        }
    }
    return "0";
}

bool usesTwelveHourClock(std::string_view timeFormat) {
    for (const auto& conversion : conversionsOf(timeFormat)) {
        if (conversion.first == 'I' || conversion.first == 'l') {
            return true;
        }
        if (conversion.first == 'H' || conversion.first == 'k') {
            return false;
        }
    }
    return false;
}

bool markerBeforeTime(std::string_view amPmFormat) {
    for (const auto& conversion : conversionsOf(amPmFormat)) {
        if (conversion.first == 'p' || conversion.first == 'P') {
            return true;
        }
        if (conversion.first == 'I' || conversion.first == 'l' || conversion.first == 'H') {
            return false;
        }
    }
    return false;
}

std::uint16_t languageIdOf(std::string_view language, std::string_view territory) {
    struct Entry {
        std::string_view code;
        std::uint16_t primary;
    };
    static constexpr std::array<Entry, 24> kPrimaryLanguages{{
        {"ar", 0x01}, {"zh", 0x04}, {"cs", 0x05}, {"da", 0x06}, {"de", 0x07}, {"el", 0x08},
        {"en", 0x09}, {"es", 0x0A}, {"fi", 0x0B}, {"fr", 0x0C}, {"he", 0x0D}, {"hu", 0x0E},
        {"it", 0x10}, {"ja", 0x11}, {"ko", 0x12}, {"nl", 0x13}, {"nb", 0x14}, {"no", 0x14},
        {"pl", 0x15}, {"pt", 0x16}, {"ru", 0x19}, {"sv", 0x1D}, {"tr", 0x1F}, {"sk", 0x1B}}};
    std::uint16_t primary = 0x09;  // English when the locale names no language
    for (const Entry& entry : kPrimaryLanguages) {
        if (entry.code == language) {
            primary = entry.primary;
        }
    }
    const std::uint16_t subLanguage = (primary == 0x09 && territory == "GB") ? 2 : 1;
    return static_cast<std::uint16_t>((subLanguage << 10) | primary);
}

}  // namespace

PosixLocaleSource::PosixLocaleSource(const std::string& localeName) {
    locale_t locale = newlocale(LC_ALL_MASK, localeName.c_str(), static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) {
        locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    }
    if (locale == static_cast<locale_t>(nullptr)) {
        return;  // every item then reads as unavailable
    }
    const auto item = [locale](nl_item which) {
        const char* text = nl_langinfo_l(which, locale);
        return text == nullptr ? std::string() : std::string(text);
    };
    std::string language = item(_NL_ADDRESS_LANG_AB);
    m_langId = languageIdOf(language, item(_NL_ADDRESS_COUNTRY_AB2));
    if (language.empty()) {
        language = "en";
    }
    m_items = itemsFromFormats(item(D_FMT), item(T_FMT), item(T_FMT_AMPM));
    const std::pair<LocaleItem, std::string> items[] = {
        {LocaleItem::DecimalSeparator, item(RADIXCHAR)},
        {LocaleItem::NegativeSign, "-"},
        {LocaleItem::AMDesignator, item(AM_STR)},
        {LocaleItem::PMDesignator, item(PM_STR)},
        {LocaleItem::EnglishCountryName, item(_NL_IDENTIFICATION_TERRITORY)},
        {LocaleItem::IsoLanguageName, language},
        {LocaleItem::CountryCode, item(_NL_TELEPHONE_INT_PREFIX)}};
    for (const auto& [key, value] : items) {
        m_items.emplace(key, InternationalString::fromUtf8(value));
    }
    freelocale(locale);
}

std::map<LocaleItem, InternationalString> PosixLocaleSource::itemsFromFormats(std::string_view dateFormat,
                                                                            std::string_view timeFormat,
                                                                            std::string_view amPmTimeFormat) {
    const std::string date = expandComposites(dateFormat);
    const std::string time = expandComposites(timeFormat);
    return {{LocaleItem::TimeSeparator, InternationalString::fromUtf8(separatorAfter(time, "HIklMS", ":"))},
            {LocaleItem::DateSeparator, InternationalString::fromUtf8(separatorAfter(date, "deymbBhYCG", "/"))},
            {LocaleItem::DateOrder, InternationalString::fromUtf8(dateOrderOf(date))},
            {LocaleItem::ClockFormat, usesTwelveHourClock(time) ? u"0" : u"1"},
            {LocaleItem::TimeMarkerPosition, markerBeforeTime(expandComposites(amPmTimeFormat)) ? u"1" : u"0"}};
}

std::optional<InternationalString> PosixLocaleSource::getSetting(LocaleItem item) const {
    const auto found = m_items.find(item);
    if (found == m_items.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::uint16_t PosixLocaleSource::getSystemDefaultLangId() const {
    return m_langId;
}
