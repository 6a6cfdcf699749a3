#pragma once

#include <string_view>

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Base/CivilCalendar.h"

// Writes calendar fields with a strftime-style format. It stands in for the runtime
// library's wide time formatter so that texts follow LocaleInfo (not the process locale)
// and read back:
// - %d %m %y %Y %H %I %M %S %j: zero-padded numbers; with "#" (%#H, %#I, %#d, ...) without
//   leading zeros; %e the day padded with a blank; %w the weekday number.
// - %p the locale's morning or afternoon marker; %a %A %b %B %h English day and month names.
// - %x the locale's short date in its own order and separator with a four-digit year,
//   %X the locale's time (24-hour or 12-hour with the marker), %c both; %n %t %% as usual.
// Any other conversion is copied as it stands.
namespace TimeTextWriter {

InternationalString format(const CivilCalendar::CivilDateTime& fields, std::u16string_view format);

// A literal for a format: every "%" doubled, so that a separator never starts a conversion.
InternationalString escapeLiteral(const InternationalString& literal);

// The format that %x and %X stand for in the present locale.
InternationalString shortDateFormat();
InternationalString timeFormat();

}  // namespace TimeTextWriter
