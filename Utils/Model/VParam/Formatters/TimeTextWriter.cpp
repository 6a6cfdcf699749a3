#include "Utils/Model/VParam/Formatters/TimeTextWriter.h"

#include <array>
#include <charconv>

#include "Utils/Model/Base/LocaleInfo.h"

namespace {

constexpr std::array<const char16_t*, 12> kMonthNames = {
    u"January", u"February", u"March",     u"April",   u"May",      u"June",
    u"July",    u"August",   u"September", u"October", u"November", u"December"};
constexpr std::array<const char16_t*, 7> kDayNames = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                                      u"Thursday", u"Friday", u"Saturday"};

void appendNumber(InternationalString& out, std::int64_t value, int width, char16_t fill) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value < 0 ? -value : value);
    const auto length = static_cast<int>(result.ptr - digits);
    if (value < 0) {
        out += u'-';
    }
    for (int pad = length; pad < width; ++pad) {
        out += fill;
    }
    out.append(digits, result.ptr);
}

void appendName(InternationalString& out, const char16_t* name, bool abbreviated) {
    const InternationalString full(name);
    out += abbreviated ? full.substr(0, 3) : full;
}

}  // namespace

namespace TimeTextWriter {

InternationalString escapeLiteral(const InternationalString& literal) {
    InternationalString result;
    for (char16_t unit : literal) {
        result += unit;
        if (unit == u'%') {
            result += u'%';
        }
    }
    return result;
}

InternationalString shortDateFormat() {
    const InternationalString separator = escapeLiteral(LocaleInfo::getDateDelimiter());
    switch (LocaleInfo::getDateFormatEnum()) {
        case LocaleSettings::MonthDayYear: return u"%m" + separator + u"%d" + separator + u"%Y";
        case LocaleSettings::YearMonthDay: return u"%Y" + separator + u"%m" + separator + u"%d";
        default: return u"%d" + separator + u"%m" + separator + u"%Y";
    }
}

InternationalString timeFormat() {
    const InternationalString separator = escapeLiteral(LocaleInfo::getTimeDelimiter());
    if (LocaleInfo::is24HourClockInUse()) {
        return u"%H" + separator + u"%M" + separator + u"%S";
    }
    const InternationalString clock = u"%#I" + separator + u"%M" + separator + u"%S";
    return LocaleInfo::isAMPMPrefix() ? u"%p " + clock : clock + u" %p";
}

InternationalString format(const CivilCalendar::CivilDateTime& fields, std::u16string_view format) {
    InternationalString out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != u'%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        std::size_t at = i + 1;
        const bool unpadded = format[at] == u'#';
        if (unpadded && at + 1 < format.size()) {
            ++at;
        }
        const char16_t conversion = format[at];
        const int width = unpadded ? 0 : 2;
        switch (conversion) {
            case u'd': appendNumber(out, fields.day, width, u'0'); break;
            case u'e': appendNumber(out, fields.day, width, u' '); break;
            case u'm': appendNumber(out, fields.month, width, u'0'); break;
            case u'y': appendNumber(out, CivilCalendar::floorMod(fields.year, 100), width, u'0'); break;
            case u'Y': appendNumber(out, fields.year, unpadded ? 0 : 4, u'0'); break;
            case u'H': appendNumber(out, fields.hour, width, u'0'); break;
            case u'I': appendNumber(out, fields.hour % 12 == 0 ? 12 : fields.hour % 12, width, u'0'); break;
            case u'M': appendNumber(out, fields.minute, width, u'0'); break;
            case u'S': appendNumber(out, fields.second, width, u'0'); break;
            case u'w': appendNumber(out, fields.dayOfWeek, 0, u'0'); break;
            case u'j': {
                const std::int64_t dayOfYear = CivilCalendar::daysFromCivil(fields.year, fields.month, fields.day) -
                                               CivilCalendar::daysFromCivil(fields.year, 1, 1) + 1;
                appendNumber(out, dayOfYear, unpadded ? 0 : 3, u'0');
                break;
            }
            case u'p': out += fields.hour < 12 ? LocaleInfo::getAMString() : LocaleInfo::getPMString(); break;
            case u'a': appendName(out, kDayNames[static_cast<std::size_t>(fields.dayOfWeek)], true); break;
            case u'A': appendName(out, kDayNames[static_cast<std::size_t>(fields.dayOfWeek)], false); break;
            case u'b':
            case u'h': appendName(out, kMonthNames[static_cast<std::size_t>(fields.month - 1)], true); break;
            case u'B': appendName(out, kMonthNames[static_cast<std::size_t>(fields.month - 1)], false); break;
            case u'x': out += TimeTextWriter::format(fields, shortDateFormat()); break;
            case u'X': out += TimeTextWriter::format(fields, timeFormat()); break;
            case u'c': out += TimeTextWriter::format(fields, shortDateFormat() + u" " + timeFormat()); break;
            case u'n': out += u'\n'; break;
            case u't': out += u'\t'; break;
            case u'%': out += u'%'; break;
            default: out.append(format.substr(i, at + 1 - i)); break;
        }
        i = at;
    }
    return out;
}

}  // namespace TimeTextWriter
