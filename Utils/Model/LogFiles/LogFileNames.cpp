#include "Utils/Model/LogFiles/LogFileNames.h"

#include "Utils/Model/CoreUtils/Files/FileMethods.h"

#include "Utils/Model/Base/CivilCalendar.h"
#include "Utils/Model/Base/TimeType.h"

namespace LogFileNames {

namespace {

InternationalString decimal(std::int64_t value) { return InternationalString::fromAscii(std::to_string(value)); }

// A non-empty run of decimal digits, as a number; nothing for anything else.
std::optional<std::int64_t> digitsValue(std::u16string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (c - u'0');
    }
    return value;
}

}  // namespace

YearMonth currentMonth() {
    TimeType now;
    now.setToNow();
    const CivilCalendar::CivilDateTime local = CivilCalendar::civilFromSeconds(now.getUserPerceivedTime());
    return {local.year, local.month};
}

YearMonth nextMonth(YearMonth month) {
    if (month.month >= 12) {
        return {month.year + 1, 1};
    }
    return {month.year, month.month + 1};
}

YearMonth archiveCutoff(YearMonth month) { return {month.year - 2, month.month}; }

InternationalString joinPath(const InternationalString& directory, std::u16string_view fileName) {
    return FileMethods::appendPath(directory.c_str(), InternationalString(fileName).c_str());
}

InternationalString monthlyFileName(const InternationalString& directory, const InternationalString& baseName,
                                    YearMonth month) {
    if (directory.empty() || baseName.empty()) {
        return {};
    }
    return joinPath(directory, baseName + u"-" + decimal(month.year) + u"-" + decimal(month.month) + u".txt");
}

InternationalString withExtension(const InternationalString& path, std::u16string_view extension) {
    const std::size_t dot = path.rfind(u'.');
    const std::size_t slash = path.rfind(u'/');
    InternationalString result =
        (dot == InternationalString::npos || (slash != InternationalString::npos && dot < slash)) ? path
                                                                                                   : path.substr(0, dot);
    result.push_back(u'.');
    result.append(extension);
    return result;
}

InternationalString readableCopyName(const InternationalString& directory, const InternationalString& baseName) {
    return joinPath(directory, baseName + u".bak");
}

std::optional<YearMonth> archiveMonth(std::u16string_view name) {
    // With p1, p2, p3 the last three "-": the year follows p3 (or p2 when there are only
    // two), the month follows the one after it; a "_n" after the month is no part of it.
    const std::size_t p1 = name.rfind(u'-');
    if (p1 == std::u16string_view::npos || p1 == 0) {
        return std::nullopt;
    }
    const std::size_t p2 = name.rfind(u'-', p1 - 1);
    if (p2 == std::u16string_view::npos) {
        return std::nullopt;
    }
    const std::size_t p3 = p2 == 0 ? std::u16string_view::npos : name.rfind(u'-', p2 - 1);
    const std::size_t dot = name.rfind(u'.');
    std::u16string_view yearText;
    std::u16string_view monthText;
    if (p3 != std::u16string_view::npos) {
        yearText = name.substr(p3 + 1, 4);
        monthText = name.substr(p2 + 1, p1 - p2 - 1);
    } else {
        yearText = name.substr(p2 + 1, 4);
        std::size_t end = dot == std::u16string_view::npos || dot < p1 ? name.size() : dot;
        const std::size_t underscore = name.rfind(u'_', end == 0 ? 0 : end - 1);
        if (underscore != std::u16string_view::npos && underscore > p1) {
            end = underscore;
        }
        monthText = name.substr(p1 + 1, end - p1 - 1);
    }
    monthText = monthText.substr(0, 2);
    const auto year = digitsValue(yearText);
    const auto month = digitsValue(monthText);
    if (!year || !month || *month < 1 || *month > 12) {
        return std::nullopt;
    }
    return YearMonth{*year, static_cast<int>(*month)};
}

}  // namespace LogFileNames
