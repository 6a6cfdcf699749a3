// Time-zone rules from outside: the first byte of the input chooses between a tzdata zone
// file (read by FixedTimeZoneProvider::readZoneFileRule, as /etc/localtime is read) and a
// POSIX TZ rule as the TZ variable gives it (parsePosixRule); the next eight bytes are a
// moment, the rest the file or the rule. Besides the sanitizers it checks that a rule read
// has every field within its range, that its transition days fall in their months, and
// that the local time at the moment differs from UTC by the zone's standard or daylight
// offset, as isDaylightTime says.
#include "fuzz/support/FuzzTarget.h"

#include "Utils/Model/Base/CivilCalendar.h"
#include "Utils/Model/Base/TimeZoneInformation.h"
#include "Utils/Model/Base/TimeZoneProvider.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Offsets and transition times are given in hours up to 167 with minutes and seconds.
constexpr std::int64_t kMaxOffsetMinutes = 167 * 60 + 59;
// Moments are kept to years 1..9999 around the epoch, as the program shows dates.
constexpr std::int64_t kMomentRange = 253402300799;

void checkTransition(const TimeZoneRule& rule, std::int64_t year) {
    orv::fuzz::require(rule.month >= 1 && rule.month <= 12 && rule.week >= 1 && rule.week <= 5 &&
                           rule.dayOfWeek >= 0 && rule.dayOfWeek <= 6,
                       "a transition read with a month, week or weekday out of range");
    orv::fuzz::require(std::abs(rule.hour) <= 167 && std::abs(rule.minute) <= 59 && std::abs(rule.second) <= 59,
                       "a transition time read out of range");
    const std::int64_t day = TimeZoneRules::ruleDayInYear(rule, year);
    const CivilCalendar::CivilDate date = CivilCalendar::civilFromDays(day);
    orv::fuzz::require(date.year == year && date.month == rule.month, "a transition falls outside its month");
    orv::fuzz::require(CivilCalendar::weekdayFromDays(day) == rule.dayOfWeek, "a transition falls on another weekday");
}

void checkZone(const TimeZoneInformation& zone, std::int64_t moment) {
    orv::fuzz::require(std::abs(std::int64_t{zone.bias}) <= kMaxOffsetMinutes &&
                           std::abs(std::int64_t{zone.daylightBias}) <= 2 * kMaxOffsetMinutes &&
                           zone.standardBias == 0,
                       "a zone read with an offset out of range");
    orv::fuzz::require(zone.standardDate.isSet() == zone.daylightDate.isSet(),
                       "a zone read with only one of its two transitions");
    const std::int64_t year = CivilCalendar::civilFromSeconds(moment).year;
    if (zone.hasDaylightRule()) {
        checkTransition(zone.daylightDate, year);
        checkTransition(zone.standardDate, year);
    }
    const bool daylight = TimeZoneRules::isDaylightTime(zone, moment);
    orv::fuzz::require(!daylight || zone.hasDaylightRule(), "daylight time in a zone without a rule for it");
    const std::int32_t shift = daylight ? zone.daylightBias : zone.standardBias;
    orv::fuzz::require(TimeZoneRules::localWallSeconds(zone, moment) == moment - (std::int64_t{zone.bias} + shift) * 60,
                       "the local time differs from UTC by other than the zone's offset");
}

std::int64_t momentOf(std::span<const std::uint8_t> bytes) {
    std::uint64_t raw = 0;
    for (const std::uint8_t byte : bytes) {
        raw = raw << 8 | byte;
    }
    return static_cast<std::int64_t>(raw % (2 * kMomentRange + 1)) - kMomentRange;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orv::fuzz::InputReader input(data, size);
    const bool zoneFile = (input.byte() & 1) == 0;
    const std::int64_t moment = momentOf(input.take(8));
    const std::span<const std::uint8_t> rest = input.rest();
    std::string rule(rest.begin(), rest.end());
    if (zoneFile) {
        const std::optional<std::string> closing =
            FixedTimeZoneProvider::readZoneFileRule(orv::fuzz::ScratchFile::write(rest).string());
        if (!closing) {
            return 0;
        }
        for (const char c : *closing) {
            orv::fuzz::require(c >= 0x20 && c <= 0x7E, "a zone file's rule read with a character outside ASCII text");
        }
        rule = *closing;
    }
    if (const std::optional<TimeZoneInformation> zone = FixedTimeZoneProvider::parsePosixRule(rule)) {
        checkZone(*zone, moment);
    }
    return 0;
}
