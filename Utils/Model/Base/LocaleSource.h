#pragma once

#include <cstdint>
#include <optional>

#include "Utils/Model/Base/InternationalString.h"

// The regional settings that LocaleInfo asks for. The names follow the items of the
// user-locale query they stand for; numeric items are given as decimal texts, as that
// query gives them.
enum class LocaleItem {
    DecimalSeparator,    // decimal point of numbers
    NegativeSign,        // negative sign of numbers
    TimeSeparator,       // separator of hours, minutes and seconds
    DateSeparator,       // separator of the short date
    AMDesignator,        // morning marker
    PMDesignator,        // afternoon marker
    EnglishCountryName,  // country of the locale, in English
    IsoLanguageName,     // ISO 639 language code
    DateOrder,           // "0" month-day-year, "1" day-month-year, "2" year-month-day
    ClockFormat,         // "0" 12-hour clock, "1" 24-hour clock
    TimeMarkerPosition,  // "0" marker after the time, "1" before it
    CountryCode          // the country's international dialling code
};

// Where the user's regional settings come from. The program uses the operating
// system's locale (PosixLocaleSource); tests and tools inject a FixedLocaleSource.
class LocaleSource {
public:
    virtual ~LocaleSource() = default;

    // The setting's text, or nothing when it cannot be read.
    virtual std::optional<InternationalString> getSetting(LocaleItem item) const = 0;
    // The system's default language as a 16-bit language id (primary language in the
    // low 10 bits, sub-language above).
    virtual std::uint16_t getSystemDefaultLangId() const = 0;
};
