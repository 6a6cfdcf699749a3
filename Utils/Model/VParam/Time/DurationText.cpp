#include "Utils/Model/VParam/Time/DurationText.h"

#include <charconv>
#include <limits>

#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/Base/TextScan.h"

namespace DurationText {

namespace {

// The user text "day(s)".
constexpr std::int32_t kDaysText = 817;
// Readings saturate here: far beyond any 32-bit count of seconds, far inside 64 bits.
constexpr std::uint64_t kNumberLimit = 1ull << 40;

void appendNumber(InternationalString& out, std::uint64_t value, std::size_t minimumDigits) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    for (auto length = static_cast<std::size_t>(result.ptr - digits); length < minimumDigits; ++length) {
        out += u'0';
    }
    out.append(digits, result.ptr);
}

}  // namespace

InternationalString durationStringFromSeconds(std::int64_t seconds, std::uint32_t formatMask) {
    InternationalString text;
    text.reserve(16);
    std::uint64_t magnitude = static_cast<std::uint64_t>(seconds);
    if (seconds < 0) {
        text += u'-';
        magnitude = 0 - magnitude;  // also right for the smallest 64-bit value
    }
    const InternationalString separator = LocaleInfo::getTimeDelimiter();
    bool preceded = false;
    if ((formatMask & kHoursField) != 0) {
        std::uint64_t hours = magnitude / 3600;
        if (hours > 24) {
            appendNumber(text, hours / 24, 1);
            text += u' ';
            text += loadStringFromResourceId(kDaysText);
            text += u' ';
            hours %= 24;
        }
        appendNumber(text, hours, 1);
        preceded = true;
    }
    if ((formatMask & kMinutesField) != 0) {
        if (preceded) {
            text += separator;
        }
        const std::uint64_t minutes = preceded ? magnitude / 60 % 60 : magnitude / 60;
        appendNumber(text, minutes, formatMask == kMinutesField ? 1 : 2);
        preceded = true;
    }
    if ((formatMask & kSecondsField) != 0) {
        if (preceded) {
            text += separator;
        }
        appendNumber(text, preceded ? magnitude % 60 : magnitude, 2);
    }
    return text;
}

std::optional<DaysAndRest> splitOffDays(const InternationalString& text) {
    const InternationalString dayText = loadStringFromResourceId(kDaysText);
    if (dayText.empty()) {
        return std::nullopt;
    }
    const std::u16string_view view(text);
    std::size_t pos = TextScan::skipSpaces(view, 0);
    const bool negative = pos < view.size() && view[pos] == u'-';
    if (negative) {
        ++pos;
    }
    const std::size_t digitsStart = pos;
    while (pos < view.size() && TextScan::isDecimalDigit(view[pos])) {
        ++pos;
    }
    if (pos == digitsStart) {
        return std::nullopt;
    }
    const std::u16string_view digits = view.substr(digitsStart, pos - digitsStart);
    const auto days = static_cast<std::int64_t>(TextScan::digitRunValue(digits, kNumberLimit));
    pos = TextScan::skipSpaces(view, pos);
    if (!TextScan::equalsIgnoringAsciiCase(view.substr(pos, dayText.size()), dayText)) {
        return std::nullopt;
    }
    pos = TextScan::skipSpaces(view, pos + dayText.size());
    DaysAndRest result;
    result.days = negative ? -days : days;
    if (negative) {
        result.rest += u'-';
    }
    result.rest.append(view.substr(pos));
    return result;
}

InternationalString fieldFormatString(std::uint32_t formatMask, std::u16string_view hourConversion,
                                      const InternationalString& separator) {
    InternationalString format;
    const auto addField = [&](std::u16string_view conversion) {
        if (!format.empty()) {
            format.append(separator);
        }
        format.append(conversion);
    };
    if ((formatMask & kHoursField) != 0) {
        addField(hourConversion);
    }
    if ((formatMask & kMinutesField) != 0) {
        addField(u"%M");
    }
    if ((formatMask & kSecondsField) != 0) {
        addField(u"%S");
    }
    return format;
}

std::int64_t calculateRoundedTime(std::int64_t seconds, std::uint32_t step) {
    if (step <= 1 || seconds % step == 0) {
        return seconds;
    }
    const auto size = static_cast<std::int64_t>(step);
    const std::int64_t rounded = seconds < 0 ? size * ((seconds - size / 2) / size) : size * ((seconds + size / 2) / size);
    if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max()) {
        return seconds - seconds % size;
    }
    return rounded;
}

Pieces splitAtDelimiters(const InternationalString& text, const InternationalString& delimiters) {
    Pieces pieces;
    pieces.reserve(4);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || delimiters.find(text[i]) != InternationalString::npos) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

Pieces parseOnDigits(const InternationalString& piece, bool negative) {
    const auto isDigit = [negative](char16_t unit) {
        return TextScan::isDecimalDigit(unit) || (negative && unit == u'-');
    };
    Pieces pieces;
    std::size_t pos = 0;
    while (pos < piece.size()) {
        const bool digits = isDigit(piece[pos]);
        const std::size_t start = pos;
        while (pos < piece.size() && isDigit(piece[pos]) == digits) {
            ++pos;
        }
        if (digits) {
            pieces.push_back(piece.substr(start, pos - start));
            continue;
        }
        InternationalString other;
        for (std::size_t i = start; i < pos; ++i) {
            if (!TextScan::isWideSpace(piece[i])) {
                other += piece[i];
            }
        }
        if (!other.empty()) {
            pieces.push_back(std::move(other));
        }
    }
    return pieces;
}

Pieces fragmentString(const InternationalString& piece, std::size_t width) {
    Pieces pieces;
    if (width == 0 || piece.empty()) {
        pieces.push_back(piece);
        return pieces;
    }
    const std::size_t count = (piece.size() + width - 1) / width;
    const std::size_t first = piece.size() - width * (count - 1);
    pieces.push_back(piece.substr(0, first));
    for (std::size_t at = first; at < piece.size(); at += width) {
        pieces.push_back(piece.substr(at, width));
    }
    return pieces;
}

bool readLeadingNumber(const InternationalString& piece, std::int64_t& value) {
    const TextScan::IntegerScan scan = TextScan::scanInteger(piece, 0, kNumberLimit);
    if (!scan.converted) {
        return false;
    }
    value = scan.negative ? -static_cast<std::int64_t>(scan.magnitude) : static_cast<std::int64_t>(scan.magnitude);
    return true;
}

}  // namespace DurationText
