#pragma once

#include "Utils/Model/CoreUtils/VSingleton.h"
#include "Utils/Model/VParam/Formatters/DateFormatter.h"

// The process-wide date-and-time formatter of time parameters: day, month, four-digit
// year, hours, minutes and seconds with the locale's separators, a form that reads back
// unchanged (the locale's free-form date-and-time text would not).
class TimeDateFormatterSingleton : public VSingleton<TimeDateFormatterSingleton> {
public:
    const DDMMYYYYHHMMSSFormatter& getDateFormatter() const { return m_formatter; }

private:
    friend class VSingleton<TimeDateFormatterSingleton>;
    TimeDateFormatterSingleton() = default;
    ~TimeDateFormatterSingleton() override = default;

    DDMMYYYYHHMMSSFormatter m_formatter;
};
