#pragma once

#include <cstdint>
#include <memory>

#include "Utils/Model/Base/LocaleSettings.h"
#include "Utils/Model/Base/LocaleSource.h"
#include "Utils/Model/Base/TimeZoneInformation.h"
#include "Utils/Model/Base/InternationalString.h"

class TimeType;
class TimeZoneProvider;

// The user's regional settings: separators, signs, date order, clock and the time zone's
// daylight-saving rule. Every locale and time-zone question of the program goes through
// here; the answers come from the injected LocaleSource and TimeZoneProvider (by
// default the operating system's locale and the process's time zone).
class LocaleInfo {
public:
    LocaleInfo() = default;
    LocaleInfo(const LocaleInfo&) = default;
    // There is no state to copy.
    LocaleInfo& operator=(const LocaleInfo&) { return *this; }
    LocaleInfo& operator=(LocaleInfo&&) noexcept { return *this; }

    static InternationalString getDecimalPoint();
    static InternationalString getNegativeSign();
    static InternationalString getTimeDelimiter();
    static InternationalString getDateDelimiter();
    // The date delimiter followed by the time delimiter.
    static InternationalString getDateAndTimeDelimiters();
    static InternationalString getAMString();
    static InternationalString getPMString();
    static InternationalString getCountryName();
    static InternationalString getLanguageCode();

    static LocaleSettings::DateFormat getDateFormatEnum();
    static int getClockSettingEnum();
    static bool is24HourClockInUse();
    static bool isAMPMPrefix();
    static int getOsDefaultCountryCode();
    static std::uint16_t getOsDefaultLanguageId();

    // The next daylight-saving start and standard-time start (as local wall-clock time
    // stamps) and the daylight bias in minutes; false when the zone has no
    // daylight-saving rule.
    static bool getTimeZoneInfo(TimeType& daylightStart, TimeType& standardStart, int& daylightBias);

    // The zone in use now.
    static TimeZoneInformation getTimeZoneInformation();

    // Injection. A null source or provider restores the default.
    static std::shared_ptr<const LocaleSource> getLocaleSource();
    static void setLocaleSource(std::shared_ptr<const LocaleSource> source);
    static std::shared_ptr<const TimeZoneProvider> getTimeZoneProvider();
    static void setTimeZoneProvider(std::shared_ptr<const TimeZoneProvider> provider);

private:
    static InternationalString getStringSetting(LocaleItem item);
    static int getNumericSetting(LocaleItem item);
    static TimeType logicalToActualDate(const TimeZoneRule& rule);
};

// Replaces the locale source for the life of the object.
class ScopedLocaleSource {
public:
    explicit ScopedLocaleSource(std::shared_ptr<const LocaleSource> source);
    ~ScopedLocaleSource();
    ScopedLocaleSource(const ScopedLocaleSource&) = delete;
    ScopedLocaleSource& operator=(const ScopedLocaleSource&) = delete;

private:
    std::shared_ptr<const LocaleSource> m_previous;
};

// Replaces the time-zone provider for the life of the object.
class ScopedTimeZoneProvider {
public:
    explicit ScopedTimeZoneProvider(std::shared_ptr<const TimeZoneProvider> provider);
    ~ScopedTimeZoneProvider();
    ScopedTimeZoneProvider(const ScopedTimeZoneProvider&) = delete;
    ScopedTimeZoneProvider& operator=(const ScopedTimeZoneProvider&) = delete;

private:
    std::shared_ptr<const TimeZoneProvider> m_previous;
};
