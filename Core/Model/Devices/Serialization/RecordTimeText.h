#pragma once

#include "Utils/Model/Base/InternationalString.h"

class TimeType;

// The text of a time stamp inside an object record: day/month/year hours:minutes:seconds.
// The separators are always "/" and ":" so that a record does not depend on the locale of
// the machine that wrote it; a reader also takes the locale's separators, which records
// written under other regional settings carry.
namespace RecordTimeText {

InternationalString write(const TimeType& time);
// An empty text is the empty stamp. Raises BaseException (a formatter's range or format
// exception) for any other text that is no valid date and time.
TimeType read(const InternationalString& text);

}  // namespace RecordTimeText
