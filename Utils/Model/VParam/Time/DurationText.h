#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Utils/Model/Base/InternationalString.h"

// The text side of durations and times of day: writing seconds as hours, minutes and
// seconds, rounding to a step, and cutting typed text into the numbers of its fields.
// Everything is counted in 64 bits, so no text or value can overflow on the way.
namespace DurationText {

// Bits of a format mask.
inline constexpr std::uint32_t kHoursField = 1;
inline constexpr std::uint32_t kMinutesField = 2;
inline constexpr std::uint32_t kSecondsField = 4;

// "-" for negative values; hours without leading zeros, preceded by "<days> day(s) " when
// more than 24 hours; minutes and seconds of at least two digits (minutes alone without
// leading zeros); the coarsest shown field takes all the time above it.
InternationalString durationStringFromSeconds(std::int64_t seconds, std::uint32_t formatMask);

// The day count that durationStringFromSeconds writes before the hours, split off a
// typed text: "1 day(s) 1:01:01" gives 1 day and "1:01:01", "-1 day(s) 1:01:01" gives -1
// and "-1:01:01" (the rest keeps the sign of the whole). White space around the day text
// is optional and its ASCII letters match in either case. Nothing when the text does not
// start with a count and the day text, or when there is no day text to match (a bare
// "1 30" must keep meaning minutes and seconds).
struct DaysAndRest {
    std::int64_t days = 0;
    InternationalString rest;
};
std::optional<DaysAndRest> splitOffDays(const InternationalString& text);

// The strftime-style format of the mask's fields: `hourConversion` for hours, "%M" and
// "%S", joined by the separator (already escaped for a format).
InternationalString fieldFormatString(std::uint32_t formatMask, std::u16string_view hourConversion,
                                      const InternationalString& separator);

// The nearest multiple of the step, halves away from zero (a step of 0 or 1 changes
// nothing); when that multiple leaves the 32-bit range the multiple towards zero.
std::int64_t calculateRoundedTime(std::int64_t seconds, std::uint32_t step);

using Pieces = std::vector<InternationalString>;

// The text cut at every delimiter character; empty pieces stay.
Pieces splitAtDelimiters(const InternationalString& text, const InternationalString& delimiters);

// Alternating runs of digits ("-" counting as a digit when negative) and of other
// characters; digit runs become pieces, other runs become pieces without their white
// space when anything is left: "1h 30m" gives 1, h, 30, m.
Pieces parseOnDigits(const InternationalString& piece, bool negative);

// ceil(length / width) pieces; the first takes what the others leave: "12345" with width
// 2 gives 1, 23, 45.
Pieces fragmentString(const InternationalString& piece, std::size_t width);

// The leading decimal number of a piece (white space skipped, one sign); false when the
// piece does not start with a number. The magnitude saturates far above any duration.
bool readLeadingNumber(const InternationalString& piece, std::int64_t& value);

}  // namespace DurationText
