#include "Utils/Model/Base/LocaleInfo.h"

#include <atomic>
#include <mutex>

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Base/PosixLocaleSource.h"
#include "Utils/Model/Base/TextScan.h"
#include "Utils/Model/Base/TimeZoneProvider.h"
#include "Utils/Model/Base/WallClock.h"
#include "Utils/Model/Base/CivilCalendar.h"
#include "Utils/Model/Base/TimeType.h"

namespace {

// The settings buffer of the system query holds 255 characters and the terminator.
constexpr std::size_t kMaxSettingLength = 255;

struct Injected {
    std::mutex mutex;
    std::shared_ptr<const LocaleSource> source;
    std::shared_ptr<const TimeZoneProvider> zone;
    // Bumped by every injection, so that threads notice that their cached source is stale.
    std::atomic<std::uint64_t> generation{1};
};

Injected& injected() {
    static Injected state;
    return state;
}

std::shared_ptr<const LocaleSource> defaultLocaleSource() {
    static const std::shared_ptr<const LocaleSource> source = std::make_shared<PosixLocaleSource>();
    return source;
}

// The source in use, cached per thread: formatters ask for separators on every number,
// and a lock per question would cost more than the formatting.
const LocaleSource& currentLocaleSource() {
    struct Cache {
        std::uint64_t generation = 0;
        std::shared_ptr<const LocaleSource> source;
    };
    thread_local Cache cache;
    const std::uint64_t generation = injected().generation.load(std::memory_order_acquire);
    if (cache.generation != generation) {
        cache.source = LocaleInfo::getLocaleSource();
        cache.generation = generation;
    }
    return *cache.source;
}

}  // namespace

std::shared_ptr<const LocaleSource> LocaleInfo::getLocaleSource() {
    {
        Injected& state = injected();
        const std::lock_guard<std::mutex> lock(state.mutex);
        if (state.source) {
            return state.source;
        }
    }
    return defaultLocaleSource();
}

void LocaleInfo::setLocaleSource(std::shared_ptr<const LocaleSource> source) {
    Injected& state = injected();
    const std::lock_guard<std::mutex> lock(state.mutex);
    state.source = std::move(source);
    state.generation.fetch_add(1, std::memory_order_acq_rel);
}

std::shared_ptr<const TimeZoneProvider> LocaleInfo::getTimeZoneProvider() {
    {
        Injected& state = injected();
        const std::lock_guard<std::mutex> lock(state.mutex);
        if (state.zone) {
            return state.zone;
        }
    }
    return FixedTimeZoneProvider::systemDefault();
}

void LocaleInfo::setTimeZoneProvider(std::shared_ptr<const TimeZoneProvider> provider) {
    Injected& state = injected();
    const std::lock_guard<std::mutex> lock(state.mutex);
    state.zone = std::move(provider);
}

TimeZoneInformation LocaleInfo::getTimeZoneInformation() {
    return getTimeZoneProvider()->getTimeZoneInformation();
}

InternationalString LocaleInfo::getStringSetting(LocaleItem item) {
    std::optional<InternationalString> value = currentLocaleSource().getSetting(item);
    if (!value || value->size() > kMaxSettingLength) {
        VAssertDoAssertion(u"LocaleInfo::getStringSetting", __LINE__, "result != 0");
        return InternationalString();
    }
    return std::move(*value);
}

int LocaleInfo::getNumericSetting(LocaleItem item) {
    const InternationalString text = getStringSetting(item);
    const TextScan::IntegerScan scan = TextScan::scanInteger(text, 0, 2147483647u);
    const auto magnitude = static_cast<int>(scan.magnitude);
    return scan.negative ? -magnitude : magnitude;
}

InternationalString LocaleInfo::getDecimalPoint() {
    return getStringSetting(LocaleItem::DecimalSeparator);
}

InternationalString LocaleInfo::getNegativeSign() {
    return getStringSetting(LocaleItem::NegativeSign);
}

InternationalString LocaleInfo::getTimeDelimiter() {
    return getStringSetting(LocaleItem::TimeSeparator);
}

InternationalString LocaleInfo::getDateDelimiter() {
    return getStringSetting(LocaleItem::DateSeparator);
}

InternationalString LocaleInfo::getDateAndTimeDelimiters() {
    return getDateDelimiter() + getTimeDelimiter();
}

InternationalString LocaleInfo::getAMString() {
    return getStringSetting(LocaleItem::AMDesignator);
}

InternationalString LocaleInfo::getPMString() {
    return getStringSetting(LocaleItem::PMDesignator);
}

InternationalString LocaleInfo::getCountryName() {
    return getStringSetting(LocaleItem::EnglishCountryName);
}

InternationalString LocaleInfo::getLanguageCode() {
    return getStringSetting(LocaleItem::IsoLanguageName);
}

LocaleSettings::DateFormat LocaleInfo::getDateFormatEnum() {
    // The system numbers the orders month-first 0, day-first 1, year-first 2.
    const int osDateFormat = getNumericSetting(LocaleItem::DateOrder);
    switch (osDateFormat) {
        case 0: return LocaleSettings::MonthDayYear;
        case 1: return LocaleSettings::DayMonthYear;
        case 2: return LocaleSettings::YearMonthDay;
        default:
            VAssertDoAssertion(u"LocaleInfo::getDateFormatEnum", __LINE__,
                               "osDateFormat >= 0 && osDateFormat < LocaleSettings::DateFormatMax");
            return LocaleSettings::DayMonthYear;
    }
}

int LocaleInfo::getClockSettingEnum() {
    return getNumericSetting(LocaleItem::ClockFormat);
}

bool LocaleInfo::is24HourClockInUse() {
    return getNumericSetting(LocaleItem::ClockFormat) == 1;
}

bool LocaleInfo::isAMPMPrefix() {
    return getNumericSetting(LocaleItem::TimeMarkerPosition) == 1;
}

int LocaleInfo::getOsDefaultCountryCode() {
    return getNumericSetting(LocaleItem::CountryCode);
}

std::uint16_t LocaleInfo::getOsDefaultLanguageId() {
    return currentLocaleSource().getSystemDefaultLangId();
}

TimeType LocaleInfo::logicalToActualDate(const TimeZoneRule& rule) {
    using namespace CivilCalendar;
    TimeType result;
    if (rule.month == 0) {
        VAssertDoAssertion(u"LocaleInfo::logicalToActualDate", __LINE__, "timeZoneInfo.wMonth != 0");
        return result;
    }
    const TimeZoneInformation zone = getTimeZoneInformation();
    const CivilDateTime today =
        civilFromSeconds(TimeZoneRules::localWallSeconds(zone, WallClock::nowUtcSeconds()));
    std::int64_t year = rule.month < today.month ? today.year + 1 : today.year;
    CivilDate date = civilFromDays(TimeZoneRules::ruleDayInYear(rule, year));
    if (year == today.year && date.month == today.month && date.day < today.day) {
        ++year;
        date = civilFromDays(TimeZoneRules::ruleDayInYear(rule, year));
    }
    result.setDateAndTime(static_cast<int>(date.year), date.month, date.day, rule.hour, rule.minute,
                          rule.second);
    return result;
}

bool LocaleInfo::getTimeZoneInfo(TimeType& daylightStart, TimeType& standardStart, int& daylightBias) {
    const TimeZoneInformation zone = getTimeZoneInformation();
    if (!zone.hasDaylightRule()) {
        return false;
    }
    daylightStart = logicalToActualDate(zone.daylightDate);
    standardStart = logicalToActualDate(zone.standardDate);
    daylightBias = zone.daylightBias;
    return true;
}

ScopedLocaleSource::ScopedLocaleSource(std::shared_ptr<const LocaleSource> source)
    : m_previous([] {
          Injected& state = injected();
          const std::lock_guard<std::mutex> lock(state.mutex);
          return state.source;
      }()) {
    LocaleInfo::setLocaleSource(std::move(source));
}

ScopedLocaleSource::~ScopedLocaleSource() {
    LocaleInfo::setLocaleSource(std::move(m_previous));
}

ScopedTimeZoneProvider::ScopedTimeZoneProvider(std::shared_ptr<const TimeZoneProvider> provider)
    : m_previous([] {
          Injected& state = injected();
          const std::lock_guard<std::mutex> lock(state.mutex);
          return state.zone;
      }()) {
    LocaleInfo::setTimeZoneProvider(std::move(provider));
}

ScopedTimeZoneProvider::~ScopedTimeZoneProvider() {
    LocaleInfo::setTimeZoneProvider(std::move(m_previous));
}
