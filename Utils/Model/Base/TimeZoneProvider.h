#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Utils/Model/Base/TimeZoneInformation.h"

// Where the computer's time zone comes from. LocaleInfo holds the one in use; tests
// inject a zone with daylight saving without touching the process's TZ.
class TimeZoneProvider {
public:
    virtual ~TimeZoneProvider() = default;
    virtual TimeZoneInformation getTimeZoneInformation() const = 0;
};

// A zone fixed at construction: given directly, read from a POSIX TZ rule such as
// "GMT0BST,M3.5.0/1,M10.5.0", or from the rule that closes a tzdata zone file.
class FixedTimeZoneProvider : public TimeZoneProvider {
public:
    explicit FixedTimeZoneProvider(const TimeZoneInformation& zone);
    TimeZoneInformation getTimeZoneInformation() const override;

    // Nothing for a text that is not a POSIX TZ rule. Only month-week-day transition
    // rules can be expressed; a zone whose rules are given by day of year gets no
    // daylight-saving rule.
    static std::optional<TimeZoneInformation> parsePosixRule(std::string_view rule);

    // The zone of a tzdata file (e.g. "Europe/London" under /usr/share/zoneinfo), or null
    // when the name is unsafe or the file is missing or carries no rule.
    static std::shared_ptr<const TimeZoneProvider> fromZoneName(
        std::string_view zoneName, const std::string& zoneInfoFolder = "/usr/share/zoneinfo");
    static std::shared_ptr<const TimeZoneProvider> fromPosixRule(std::string_view rule);

    // The closing rule of a tzdata file at any path, or nothing.
    static std::optional<std::string> readZoneFileRule(const std::string& path);

    // The process's zone: TZ as the C library reads it (a zone name, ":name", a POSIX
    // rule), else /etc/localtime, else UTC. Read once.
    static std::shared_ptr<const TimeZoneProvider> systemDefault();

private:
    TimeZoneInformation m_zone;
};
