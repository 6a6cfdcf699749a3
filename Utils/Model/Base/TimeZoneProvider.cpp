#include "Utils/Model/Base/TimeZoneProvider.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// A scanner over a POSIX TZ rule: "std offset [dst [offset] [,start[/time],end[/time]]]".
class PosixRuleScanner {
public:
    explicit PosixRuleScanner(std::string_view text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    bool peek(char c) const { return !atEnd() && m_text[m_pos] == c; }
    bool take(char c) {
        if (!peek(c)) {
            return false;
        }
        ++m_pos;
        return true;
    }

    // A zone abbreviation: three or more letters, or <...> of letters, digits and signs.
    bool name() {
        if (take('<')) {
            const std::size_t start = m_pos;
            while (!atEnd() && m_text[m_pos] != '>') {
                const char c = m_text[m_pos];
                if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-') {
                    return false;
                }
                ++m_pos;
            }
            return m_pos - start >= 3 && take('>');
        }
        const std::size_t start = m_pos;
        while (!atEnd() && isAlpha(m_text[m_pos])) {
            ++m_pos;
        }
        return m_pos - start >= 3;
    }

    // [+-]hh[:mm[:ss]] in seconds; hours up to 167 as the rule times allow.
    std::optional<std::int64_t> time() {
        bool negative = false;
        if (take('-')) {
            negative = true;
        } else {
            take('+');
        }
        const auto hours = number(167);
        if (!hours) {
            return std::nullopt;
        }
        std::int64_t seconds = *hours * 3600;
        if (take(':')) {
            const auto minutes = number(59);
            if (!minutes) {
                return std::nullopt;
            }
            seconds += *minutes * 60;
            if (take(':')) {
                const auto secs = number(59);
                if (!secs) {
                    return std::nullopt;
                }
                seconds += *secs;
            }
        }
        return negative ? -seconds : seconds;
    }

    // A transition date "Mm.w.d"; the day-of-year forms cannot be expressed and give a
    // rule with month 0 (`expressible` false).
    std::optional<TimeZoneRule> date(bool& expressible) {
        TimeZoneRule rule;
        if (take('M')) {
            const auto month = number(12);
            if (!month || *month < 1 || !take('.')) {
                return std::nullopt;
            }
            const auto week = number(5);
            if (!week || *week < 1 || !take('.')) {
                return std::nullopt;
            }
            const auto day = number(6);
            if (!day) {
                return std::nullopt;
            }
            rule.month = static_cast<int>(*month);
            rule.week = static_cast<int>(*week);
            rule.dayOfWeek = static_cast<int>(*day);
        } else {
            take('J');
            if (!number(365)) {
                return std::nullopt;
            }
            expressible = false;
        }
        std::int64_t at = 2 * 3600;
        if (take('/')) {
            const auto given = time();
            if (!given) {
                return std::nullopt;
            }
            at = *given;
        }
        // Kept as one signed count split over the fields; the rule arithmetic adds them.
        rule.hour = static_cast<int>(at / 3600);
        rule.minute = static_cast<int>(at / 60 % 60);
        rule.second = static_cast<int>(at % 60);
        return rule;
    }

private:
    static bool isAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    std::optional<std::int64_t> number(std::int64_t maximum) {
        const std::size_t start = m_pos;
        std::int64_t value = 0;
        while (!atEnd() && isDigit(m_text[m_pos])) {
            value = value * 10 + (m_text[m_pos] - '0');
            if (value > maximum) {
                return std::nullopt;
            }
            ++m_pos;
        }
        if (m_pos == start) {
            return std::nullopt;
        }
        return value;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

// Zone names come from the environment or from callers: keep them inside the zone
// folder (no absolute paths, no "." or ".." parts, a plain character set).
bool isSafeZoneName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == '/') {
        return false;
    }
    std::size_t partStart = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/') {
            const std::string_view part = name.substr(partStart, i - partStart);
            if (part.empty() || part == "." || part == "..") {
                return false;
            }
            partStart = i + 1;
            continue;
        }
        const char c = name[i];
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-' || c == '+' || c == '.';
        if (!plain) {
            return false;
        }
    }
    return true;
}

}  // namespace

FixedTimeZoneProvider::FixedTimeZoneProvider(const TimeZoneInformation& zone) : m_zone(zone) {}

TimeZoneInformation FixedTimeZoneProvider::getTimeZoneInformation() const {
    return m_zone;
}

std::optional<TimeZoneInformation> FixedTimeZoneProvider::parsePosixRule(std::string_view rule) {
    PosixRuleScanner scanner(rule);
    if (!scanner.name()) {
        return std::nullopt;
    }
    const auto standardOffset = scanner.time();
    if (!standardOffset) {
        return std::nullopt;
    }
    TimeZoneInformation zone;
    zone.bias = static_cast<std::int32_t>(*standardOffset / 60);
    if (scanner.atEnd()) {
        return zone;
    }
    if (!scanner.name()) {
        return std::nullopt;
    }
    std::int64_t daylightOffset = *standardOffset - 3600;
    if (!scanner.atEnd() && !scanner.peek(',')) {
        const auto given = scanner.time();
        if (!given) {
            return std::nullopt;
        }
        daylightOffset = *given;
    }
    zone.daylightBias = static_cast<std::int32_t>((daylightOffset - *standardOffset) / 60);
    bool expressible = true;
    if (scanner.atEnd()) {
        // The C library's default rule for a zone with daylight saving and no dates.
        zone.daylightDate = TimeZoneRule{3, 0, 2, 2, 0, 0};
        zone.standardDate = TimeZoneRule{11, 0, 1, 2, 0, 0};
        return zone;
    }
    if (!scanner.take(',')) {
        return std::nullopt;
    }
    const auto start = scanner.date(expressible);
    if (!start || !scanner.take(',')) {
        return std::nullopt;
    }
    const auto end = scanner.date(expressible);
    if (!end || !scanner.atEnd()) {
        return std::nullopt;
    }
    if (expressible) {
        zone.daylightDate = *start;
        zone.standardDate = *end;
    }
    return zone;
}

std::shared_ptr<const TimeZoneProvider> FixedTimeZoneProvider::fromPosixRule(std::string_view rule) {
    const auto zone = parsePosixRule(rule);
    if (!zone) {
        return nullptr;
    }
    return std::make_shared<FixedTimeZoneProvider>(*zone);
}

std::optional<std::string> FixedTimeZoneProvider::readZoneFileRule(const std::string& path) {
    constexpr std::streamsize kMaxZoneFileSize = 1 << 20;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::string content;
    content.resize(static_cast<std::size_t>(kMaxZoneFileSize) + 1);
    file.read(content.data(), kMaxZoneFileSize + 1);
    const std::streamsize got = file.gcount();
    if (got <= 0 || got > kMaxZoneFileSize) {
        return std::nullopt;
    }
    content.resize(static_cast<std::size_t>(got));
    // Version 2 and later files end with "\n<POSIX rule>\n".
    if (content.size() < 8 || content.compare(0, 4, "TZif") != 0 || content[4] < '2' ||
        content.back() != '\n') {
        return std::nullopt;
    }
    const std::size_t open = content.rfind('\n', content.size() - 2);
    if (open == std::string::npos) {
        return std::nullopt;
    }
    std::string rule = content.substr(open + 1, content.size() - open - 2);
    for (char c : rule) {
        if (c < 0x20 || c > 0x7E) {
            return std::nullopt;
        }
    }
    return rule;
}

std::shared_ptr<const TimeZoneProvider> FixedTimeZoneProvider::fromZoneName(
    std::string_view zoneName, const std::string& zoneInfoFolder) {
    if (!isSafeZoneName(zoneName)) {
        return nullptr;
    }
    const auto rule = readZoneFileRule(zoneInfoFolder + "/" + std::string(zoneName));
    if (!rule) {
        return nullptr;
    }
    return fromPosixRule(*rule);
}

std::shared_ptr<const TimeZoneProvider> FixedTimeZoneProvider::systemDefault() {
    static const std::shared_ptr<const TimeZoneProvider> zone = [] {
        std::shared_ptr<const TimeZoneProvider> found;
        const char* tz = std::getenv("TZ");
        if (tz == nullptr) {
            if (const auto rule = readZoneFileRule("/etc/localtime")) {
                found = fromPosixRule(*rule);
            }
        } else {
            std::string_view name(tz);
            if (!name.empty() && name.front() == ':') {
                name.remove_prefix(1);
            }
            found = fromZoneName(name);
            if (!found) {
                found = fromPosixRule(name);
            }
        }
        if (!found) {
            found = std::make_shared<FixedTimeZoneProvider>(TimeZoneInformation{});
        }
        return found;
    }();
    return zone;
}
