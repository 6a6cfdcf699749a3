// The date and time formats of a locale as the C library's locale data gives them (date
// format, time format and 12-hour time format, strftime conversions), from which
// PosixLocaleSource::itemsFromFormats reads separators, date order, clock and marker
// position. The input is the three formats separated by NUL bytes. Besides the sanitizers
// it checks that every item is given, the numeric items are among their documented
// values, and a separator holds no conversion and no blanks at its ends unless it is
// blanks alone.
#include "fuzz/support/FuzzTarget.h"

#include "Utils/Model/Base/PosixLocaleSource.h"

#include <initializer_list>
#include <map>
#include <string_view>

namespace {

std::string_view nextFormat(std::string_view& rest) {
    const std::size_t end = rest.find('\0');
    const std::string_view format = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return format;
}

const InternationalString& itemOf(const std::map<LocaleItem, InternationalString>& items, LocaleItem item) {
    const auto found = items.find(item);
    orv::fuzz::require(found != items.end(), "a locale item read off the formats is missing");
    return found->second;
}

void requireOneOf(const InternationalString& value, std::initializer_list<std::u16string_view> allowed,
                  const char* what) {
    for (const std::u16string_view candidate : allowed) {
        if (value == candidate) {
            return;
        }
    }
    orv::fuzz::fuzzFailure(what);
}

void checkSeparator(const InternationalString& separator) {
    orv::fuzz::require(separator.find(u'%') == InternationalString::npos, "a separator holds a conversion");
    const bool blanksAlone = separator.find_first_not_of(u' ') == InternationalString::npos;
    orv::fuzz::require(blanksAlone || (separator.front() != u' ' && separator.back() != u' '),
                       "a separator keeps blanks at its ends");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view dateFormat = nextFormat(rest);
    const std::string_view timeFormat = nextFormat(rest);
    const std::string_view amPmTimeFormat = nextFormat(rest);
    const auto items = PosixLocaleSource::itemsFromFormats(dateFormat, timeFormat, amPmTimeFormat);
    checkSeparator(itemOf(items, LocaleItem::DateSeparator));
    checkSeparator(itemOf(items, LocaleItem::TimeSeparator));
    requireOneOf(itemOf(items, LocaleItem::DateOrder), {u"0", u"1", u"2"}, "a date order out of its values");
    requireOneOf(itemOf(items, LocaleItem::ClockFormat), {u"0", u"1"}, "a clock format out of its values");
    requireOneOf(itemOf(items, LocaleItem::TimeMarkerPosition), {u"0", u"1"},
                 "a marker position out of its values");
    return 0;
}
