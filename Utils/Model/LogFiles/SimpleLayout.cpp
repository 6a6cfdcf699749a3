#include "Utils/Model/LogFiles/SimpleLayout.h"

#include "Utils/Model/CoreUtils/VLoggerEvent.h"
#include "Utils/Model/VParam/Formatters/DateFormatter.h"
#include "Utils/Model/Base/WallClock.h"
#include "Utils/Model/Base/TimeType.h"

#include <charconv>
#include <iterator>

namespace {

constexpr std::size_t kTabColumn = 80;
constexpr std::size_t kTabWidth = 4;
constexpr std::size_t kTabsAfterLongMessage = 4;

void appendDecimal(InternationalString& text, std::int64_t value) {
    char digits[24];
    const char* const begin = digits;
    const char* const end = std::to_chars(digits, std::end(digits), value).ptr;
    text.append(begin, end);
}

}  // namespace

SimpleLayout::SimpleLayout() : m_formatter(std::make_unique<DDMMYYYYHHMMSSFormatter>()) {}

SimpleLayout::SimpleLayout(const SimpleLayout& other)
    : VLogLayout(other), m_formatter(std::make_unique<DDMMYYYYHHMMSSFormatter>(*other.m_formatter)) {
    std::lock_guard lock(other.m_stampMutex);
    m_timeStamp = other.m_timeStamp;
    m_stampSecond = other.m_stampSecond;
    m_stampText = other.m_stampText;
}

SimpleLayout& SimpleLayout::operator=(const SimpleLayout& other) {
    if (this != &other) {
        std::scoped_lock lock(m_stampMutex, other.m_stampMutex);
        m_formatter = std::make_unique<DDMMYYYYHHMMSSFormatter>(*other.m_formatter);
        m_timeStamp = other.m_timeStamp;
        m_stampSecond = other.m_stampSecond;
        m_stampText = other.m_stampText;
    }
    return *this;
}

SimpleLayout::~SimpleLayout() = default;

std::size_t SimpleLayout::tabsAfterMessage(std::size_t messageUnits) {
    return messageUnits <= kTabColumn ? (kTabColumn - messageUnits) / kTabWidth : kTabsAfterLongMessage;
}

const InternationalString& SimpleLayout::timeStampText() {
    // The clock is read once per line; the text (and the locale's separators) once a second.
    const std::int64_t second = WallClock::nowUtcSeconds();
    if (second == m_stampSecond) {
        return m_stampText;
    }
    m_timeStamp.setToNow();
    m_stampText = m_formatter->toString(m_timeStamp);
    m_stampSecond = second;
    return m_stampText;
}

InternationalString SimpleLayout::format(const std::shared_ptr<VLoggerEvent>& event) {
    static const InternationalString kNoLogger;
    const std::u16string_view message(event->getMessage(), event->getMessageLength());
    const std::u16string_view function(event->getFunctionName());
    const InternationalString& loggerName = event->getLogger() ? event->getLogger()->getName() : kNoLogger;
    const std::size_t tabs = tabsAfterMessage(message.size());

    InternationalString line;
    line.reserve(32 + message.size() + function.size() + loggerName.size() + tabs + 24);
    {
        // Several appenders may share one layout.
        std::lock_guard lock(m_stampMutex);
        line += timeStampText();
    }
    line.push_back(u' ');
    line += VLogger::getLogPrintLevelName(event->getLogLevel());
    line += u": ";
    line.append(message);
    line.append(tabs, u'\t');
    line.push_back(u'[');
    line.append(function);
    line.push_back(u'(');
    appendDecimal(line, event->getLineNo());
    line += u") ";
    line += loggerName;
    line += u"]\n";
    return line;
}
