#include "Utils/Model/CoreUtils/Text/StringUtils.h"

#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"
#include "Utils/Model/CoreUtils/Text/SystemErrorText.h"
#include "Utils/Model/Base/VAssert.h"

#include <algorithm>
#include <cerrno>
#include <limits>

namespace {

constexpr std::int32_t kErrorCodeString = 33654;

std::u16string_view untilNull(const char16_t* text) {
    return text != nullptr ? std::u16string_view(text) : std::u16string_view();
}

// Splits the text at each unit for which isDelimiter holds.
template <class IsDelimiter>
std::vector<InternationalString> split(std::u16string_view text, IsDelimiter isDelimiter) {
    std::vector<InternationalString> parts;
    if (text.empty()) {
        return parts;
    }
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (isDelimiter(text[pos])) {
            parts.emplace_back(text.substr(start, pos - start));
            start = pos + 1;
        }
    }
    parts.emplace_back(text.substr(start));  // empty when the text ends in a delimiter
    return parts;
}

int hexValue(char16_t unit) {
    if (unit >= u'0' && unit <= u'9') return unit - u'0';
    if (unit >= u'a' && unit <= u'f') return unit - u'a' + 10;
    if (unit >= u'A' && unit <= u'F') return unit - u'A' + 10;
    return -1;
}

bool isBlank(char16_t unit) {
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\v' || unit == u'\f' || unit == u'\r';
}

// How many units of the text fit in `room` units without splitting a surrogate pair.
std::size_t fittingLength(std::u16string_view text, std::size_t room) {
    if (text.size() <= room) {
        return text.size();
    }
    std::size_t length = room;
    if (length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF) {
        --length;
    }
    return length;
}

void copyTerminated(std::u16string_view text, char16_t* destination, std::size_t destinationSize) {
    const std::size_t length = fittingLength(text, destinationSize - 1);
    std::copy_n(text.data(), length, destination);
    destination[length] = u'\0';
}

}  // namespace

std::vector<InternationalString> parse(const char16_t* text, char16_t delimiter) {
    return split(untilNull(text), [delimiter](char16_t unit) { return unit == delimiter; });
}

std::vector<InternationalString> parse(const char16_t* text, const char16_t* delimiters) {
    const std::u16string_view units = untilNull(text);
    const std::u16string_view set = untilNull(delimiters);
    if (units.empty()) {
        return {};
    }
    if (set.empty()) {
        return {InternationalString(units)};
    }
    return split(units, [set](char16_t unit) { return set.find(unit) != std::u16string_view::npos; });
}

InternationalString replaceAll(const InternationalString& text, char16_t from, char16_t to) {
    InternationalString result = text;
    if (from != to) {
        std::replace(result.begin(), result.end(), from, to);
    }
    return result;
}

int getOccurrenceCount(const char16_t* text, const char16_t* pattern) {
    const std::u16string_view units = untilNull(text);
    const std::u16string_view wanted = untilNull(pattern);
    if (wanted.empty()) {
        return static_cast<int>(units.size());
    }
    int count = 0;
    for (std::size_t pos = units.find(wanted); pos != std::u16string_view::npos; pos = units.find(wanted, pos + 1)) {
        ++count;
    }
    return count;
}

int extractIdFromString(const char16_t* text) {
    const std::u16string_view units = untilNull(text);
    const std::size_t underscore = units.rfind(u'_');
    if (underscore == std::u16string_view::npos || underscore + 1 == units.size()) {
        return -1;
    }
    std::size_t pos = underscore + 1;
    while (pos < units.size() && isBlank(units[pos])) {
        ++pos;
    }
    bool negative = false;
    if (pos < units.size() && (units[pos] == u'+' || units[pos] == u'-')) {
        negative = units[pos] == u'-';
        ++pos;
    }
    std::int64_t value = 0;
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (; pos < units.size() && units[pos] >= u'0' && units[pos] <= u'9'; ++pos) {
        value = std::min(value * 10 + (units[pos] - u'0'), kLimit);
    }
    if (negative) {
        return static_cast<int>(-value);  // at most 2^31 in magnitude, so it fits
    }
    return static_cast<int>(std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

InternationalString decodeURLEncodedString(const char16_t* text) {
    if (text == nullptr) {
        VAssertDoAssertion(u"decodeURLEncodedString", __LINE__, "pURLEncodedString != NULL");
        return InternationalString();
    }
    const InternationalString plusDecoded = replaceAll(InternationalString(text), u'+', u' ');
    InternationalString result;
    result.reserve(plusDecoded.size());
    for (std::size_t pos = 0; pos < plusDecoded.size(); ++pos) {
        const char16_t unit = plusDecoded[pos];
        if (unit == u'%' && pos + 2 < plusDecoded.size() && hexValue(plusDecoded[pos + 1]) >= 0 &&
            hexValue(plusDecoded[pos + 2]) >= 0) {
            result += static_cast<char16_t>(hexValue(plusDecoded[pos + 1]) * 16 + hexValue(plusDecoded[pos + 2]));
            pos += 2;
        } else {
            result += unit;
        }
    }
    const std::size_t firstNull = result.find(u'\0');
    if (firstNull != InternationalString::npos) {
        result.resize(firstNull);
    }
    return result;
}

bool unicodeToInternationalChar(const char16_t* source, char16_t* destination, std::size_t destinationSize) {
    if (destination == nullptr || destinationSize == 0) {
        VAssertDoAssertion(u"unicodeToInternationalChar", __LINE__, "destination != NULL && destinationSize > 0");
        return false;
    }
    const std::u16string_view text = untilNull(source);
    copyTerminated(text, destination, destinationSize);
    if (text.size() >= destinationSize) {
        VAssertDoAssertion(u"unicodeToInternationalChar", __LINE__, "wcslen(source) < destinationSize");
        return false;
    }
    return true;
}

bool internationalCharToUnicode(const char16_t* source, char16_t* destination, std::size_t destinationSize) {
    if (destination == nullptr || destinationSize == 0) {
        return false;
    }
    copyTerminated(untilNull(source), destination, destinationSize);
    return true;
}

std::string convertAsciiToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        text += kDigits[value >> 4];
        text += kDigits[value & 0x0F];
    }
    return text;
}

std::string convertHexToAscii(std::string_view text) {
    // The value rule of the stored texts: after upper-casing, a code below 'A' counts
    // code - '0', any other code - 55 (so A-F give 10-15); other characters are not
    // checked, as before, but can no longer read past the end.
    auto value = [](char c) {
        const int upper = (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : static_cast<unsigned char>(c);
        return upper < 'A' ? upper - '0' : upper - 55;
    };
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t pos = 0; pos + 1 < text.size(); pos += 2) {
        bytes += static_cast<char>(((value(text[pos]) << 4) | value(text[pos + 1])) & 0xFF);
    }
    return bytes;
}

InternationalString getLastErrorMsg(std::uint32_t errorCode) {
    InternationalString text;
    if (auto systemText = findSystemErrorText(errorCode)) {
        text = *systemText;
    } else {
        text = formatString(loadStringFromResourceId(kErrorCodeString), errorCode);
    }
    errno = static_cast<int>(errorCode);
    return text;
}

InternationalString getLastErrorMsg() {
    return getLastErrorMsg(static_cast<std::uint32_t>(errno));
}

bool InternationalStringComparitor::operator()(const char16_t* a, const char16_t* b) const {
    return untilNull(a) < untilNull(b);
}
