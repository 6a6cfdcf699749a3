#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "Utils/Model/CoreUtils/VLogLayout.h"
#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Base/TimeType.h"

class DDMMYYYYHHMMSSFormatter;

// The line of one log event:
//   "DD/MM/YYYY HH:MM:SS  ERR: message<tabs>[Function(123) Logger.Name]\n"
// with the user's date and time separators, the user-perceived local time, the level's
// four-character print name, and tabs that bring the bracket to column 80 for messages of
// up to 80 units (four tabs after a longer one).
class SimpleLayout : public VLogLayout {
public:
    SimpleLayout();
    // A copy gets a formatter of its own with the same format, and a copy of the time stamp.
    SimpleLayout(const SimpleLayout& other);
    SimpleLayout& operator=(const SimpleLayout& other);
    ~SimpleLayout() override;

    InternationalString format(const std::shared_ptr<VLoggerEvent>& event) override;

    // The tabs that follow a message of that many units.
    static std::size_t tabsAfterMessage(std::size_t messageUnits);

private:
    // The time stamp text of the present second, formatted once per second.
    const InternationalString& timeStampText();

    mutable std::mutex m_stampMutex;
    std::unique_ptr<DDMMYYYYHHMMSSFormatter> m_formatter;
    TimeType m_timeStamp;  // reused for each line
    std::int64_t m_stampSecond = INT64_MIN;
    InternationalString m_stampText;
};
