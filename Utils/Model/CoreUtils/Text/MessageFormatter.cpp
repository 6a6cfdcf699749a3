#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"

#include "Utils/Model/Base/VAssert.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace {

constexpr int kMaxWidth = 1024;

enum class Length { None, Char, Short, Long, LongLong, LongDouble, Size };

struct ConversionSpec {
    bool leftAlign = false;
    bool plusSign = false;
    bool blankSign = false;
    bool alternate = false;
    bool zeroPad = false;
    int width = -1;
    bool widthFromArg = false;
    int precision = -1;
    bool precisionFromArg = false;
    Length length = Length::None;
    char16_t conversion = 0;
};

bool isDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

void setProblem(InternationalString* problem, const InternationalString& text) {
    if (problem != nullptr) {
        *problem = text;
    }
}

InternationalString describeConversion(char16_t conversion) {
    InternationalString text(u"%");
    text += conversion;
    return text;
}

// Reads a decimal number of at most four digits; larger values are refused by the caller.
int readNumber(std::u16string_view text, std::size_t& pos) {
    int value = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        if (value <= kMaxWidth) {
            value = value * 10 + (text[pos] - u'0');
        }
        ++pos;
    }
    return value;
}

// Parses one conversion from `pos` (just after the "%") to its conversion letter.
bool parseSpec(std::u16string_view text, std::size_t& pos, ConversionSpec& spec, InternationalString* problem) {
    for (; pos < text.size(); ++pos) {
        const char16_t unit = text[pos];
        if (unit == u'-') {
            spec.leftAlign = true;
        } else if (unit == u'+') {
            spec.plusSign = true;
        } else if (unit == u' ') {
            spec.blankSign = true;
        } else if (unit == u'#') {
            spec.alternate = true;
        } else if (unit == u'0') {
            spec.zeroPad = true;
        } else {
            break;
        }
    }
    if (pos < text.size() && text[pos] == u'*') {
        spec.widthFromArg = true;
        ++pos;
    } else if (pos < text.size() && isDigit(text[pos])) {
        spec.width = readNumber(text, pos);
    }
    if (pos < text.size() && text[pos] == u'.') {
        ++pos;
        if (pos < text.size() && text[pos] == u'*') {
            spec.precisionFromArg = true;
            ++pos;
        } else {
            spec.precision = readNumber(text, pos);
        }
    }
    if (spec.width > kMaxWidth || spec.precision > kMaxWidth) {
        setProblem(problem, u"a width or precision above 1024");
        return false;
    }
    auto startsWith = [&](std::u16string_view prefix) { return text.substr(pos).starts_with(prefix); };
    if (startsWith(u"hh")) {
        spec.length = Length::Char;
        pos += 2;
    } else if (startsWith(u"h")) {
        spec.length = Length::Short;
        pos += 1;
    } else if (startsWith(u"ll") || startsWith(u"I64")) {
        spec.length = Length::LongLong;
        pos += text[pos] == u'I' ? 3 : 2;
    } else if (startsWith(u"I32")) {
        spec.length = Length::Long;
        pos += 3;
    } else if (startsWith(u"l") || startsWith(u"w")) {
        spec.length = Length::Long;  // 32 bits, as on the platform the texts were written for
        pos += 1;
    } else if (startsWith(u"L")) {
        spec.length = Length::LongDouble;
        pos += 1;
    } else if (startsWith(u"I") || startsWith(u"j") || startsWith(u"z") || startsWith(u"t")) {
        spec.length = Length::Size;
        pos += 1;
    }
    if (pos >= text.size()) {
        setProblem(problem, u"a conversion without its letter at the end of the format");
        return false;
    }
    spec.conversion = text[pos++];
    return true;
}

void pad(InternationalString& out, const InternationalString& body, const ConversionSpec& spec) {
    const auto width = spec.width < 0 ? 0u : static_cast<std::size_t>(spec.width);
    if (body.size() >= width) {
        out += body;
    } else if (spec.leftAlign) {
        out += body;
        out.append(width - body.size(), u' ');
    } else {
        out.append(width - body.size(), u' ');
        out += body;
    }
}

unsigned bitsOf(Length length) {
    switch (length) {
        case Length::Char: return 8;
        case Length::Short: return 16;
        case Length::LongLong:
        case Length::Size: return 64;
        default: return 32;
    }
}

std::uint64_t truncateToBits(std::uint64_t value, unsigned bits) {
    return bits >= 64 ? value : value & ((std::uint64_t{1} << bits) - 1);
}

bool formatInteger(const ConversionSpec& spec, const FormatArg& arg, InternationalString& out, InternationalString* problem) {
    const char16_t conversion = spec.conversion;
    const bool isSigned = conversion == u'd' || conversion == u'i';
    bool negative = false;
    std::uint64_t magnitude = 0;
    switch (arg.kind()) {
        case FormatArg::Kind::Signed: {
            std::int64_t value = arg.signedValue();
            if (spec.length == Length::Char) {
                value = static_cast<std::int8_t>(value);
            } else if (spec.length == Length::Short) {
                value = static_cast<std::int16_t>(value);
            }
            if (value < 0 && !isSigned) {
                // As C does for a negative int under %x or %u: its two's complement.
                magnitude = truncateToBits(static_cast<std::uint64_t>(value), bitsOf(spec.length));
            } else if (value < 0) {
                negative = true;
                magnitude = std::uint64_t{0} - static_cast<std::uint64_t>(value);
            } else {
                magnitude = static_cast<std::uint64_t>(value);
            }
            break;
        }
        case FormatArg::Kind::Unsigned:
            magnitude = arg.unsignedValue();
            if (spec.length == Length::Char || spec.length == Length::Short) {
                magnitude = truncateToBits(magnitude, bitsOf(spec.length));
            }
            break;
        case FormatArg::Kind::Character:
            magnitude = arg.characterValue();
            break;
        default:
            setProblem(problem, describeConversion(conversion) + u" given " + arg.describeKind());
            return false;
    }
    unsigned base = 10;
    const char16_t* digitsTable = u"0123456789abcdef";
    if (conversion == u'x') {
        base = 16;
    } else if (conversion == u'X') {
        base = 16;
        digitsTable = u"0123456789ABCDEF";
    } else if (conversion == u'o') {
        base = 8;
    }
    InternationalString digits;
    for (std::uint64_t rest = magnitude; rest != 0; rest /= base) {
        digits.insert(digits.begin(), digitsTable[rest % base]);
    }
    if (magnitude == 0 && spec.precision != 0) {
        digits = u"0";
    }
    if (spec.precision > 0 && digits.size() < static_cast<std::size_t>(spec.precision)) {
        digits.insert(0, static_cast<std::size_t>(spec.precision) - digits.size(), u'0');
    }
    InternationalString prefix;
    if (isSigned) {
        if (negative) {
            prefix = u"-";
        } else if (spec.plusSign) {
            prefix = u"+";
        } else if (spec.blankSign) {
            prefix = u" ";
        }
    } else if (spec.alternate && magnitude != 0) {
        if (base == 16) {
            prefix = conversion == u'X' ? u"0X" : u"0x";
        } else if (base == 8 && (digits.empty() || digits[0] != u'0')) {
            prefix = u"0";
        }
    }
    if (spec.zeroPad && !spec.leftAlign && spec.precision < 0 && spec.width > 0) {
        const std::size_t used = prefix.size() + digits.size();
        if (used < static_cast<std::size_t>(spec.width)) {
            digits.insert(0, static_cast<std::size_t>(spec.width) - used, u'0');
        }
    }
    pad(out, prefix + digits, spec);
    return true;
}

void appendCodePoint(InternationalString& text, char32_t codePoint) {
    if (codePoint > 0xFFFF && codePoint <= 0x10FFFF) {
        const char32_t offset = codePoint - 0x10000;
        text += static_cast<char16_t>(0xD800 + (offset >> 10));
        text += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
    } else {
        text += static_cast<char16_t>(codePoint > 0xFFFF ? 0xFFFD : codePoint);
    }
}

bool formatCharacter(const ConversionSpec& spec, const FormatArg& arg, InternationalString& out, InternationalString* problem) {
    char32_t codePoint = 0;
    if (arg.kind() == FormatArg::Kind::Character) {
        codePoint = arg.characterValue();
    } else if (arg.kind() == FormatArg::Kind::Signed || arg.kind() == FormatArg::Kind::Unsigned) {
        codePoint = static_cast<char32_t>(arg.unsignedValue() & 0xFFFF);
    } else {
        setProblem(problem, describeConversion(spec.conversion) + u" given " + arg.describeKind());
        return false;
    }
    InternationalString body;
    appendCodePoint(body, codePoint);
    pad(out, body, spec);
    return true;
}

bool formatText(const ConversionSpec& spec, const FormatArg& arg, InternationalString& out, InternationalString* problem) {
    InternationalString body;
    if (arg.isNullText()) {
        body = u"(null)";
    } else if (arg.kind() == FormatArg::Kind::WideText) {
        body = InternationalString(arg.wideText());
    } else if (arg.kind() == FormatArg::Kind::NarrowText) {
        body = InternationalString::fromUtf8(arg.narrowText());
    } else {
        setProblem(problem, describeConversion(spec.conversion) + u" given " + arg.describeKind());
        return false;
    }
    if (spec.precision >= 0 && body.size() > static_cast<std::size_t>(spec.precision)) {
        std::size_t keep = static_cast<std::size_t>(spec.precision);
        // Never keep the first half of a surrogate pair without its second half.
        if (keep > 0 && body[keep - 1] >= 0xD800 && body[keep - 1] <= 0xDBFF) {
            --keep;
        }
        body.resize(keep);
    }
    pad(out, body, spec);
    return true;
}

bool formatFloating(const ConversionSpec& spec, const FormatArg& arg, InternationalString& out, InternationalString* problem) {
    double value = 0.0;
    switch (arg.kind()) {
        case FormatArg::Kind::Floating: value = arg.floatingValue(); break;
        case FormatArg::Kind::Signed: value = static_cast<double>(arg.signedValue()); break;
        case FormatArg::Kind::Unsigned: value = static_cast<double>(arg.unsignedValue()); break;
        default:
            setProblem(problem, describeConversion(spec.conversion) + u" given " + arg.describeKind());
            return false;
    }
    // The conversion is rebuilt here from checked parts, so the C library only ever sees a
    // format of ours with exactly one double.
    char narrowSpec[32];
    std::size_t length = 0;
    auto put = [&](char c) { narrowSpec[length++] = c; };
    auto putNumber = [&](int number) {
        const auto result = std::to_chars(narrowSpec + length, narrowSpec + sizeof narrowSpec - 4, number);
        length = static_cast<std::size_t>(result.ptr - narrowSpec);
    };
    put('%');
    if (spec.leftAlign) put('-');
    if (spec.plusSign) put('+');
    if (spec.blankSign) put(' ');
    if (spec.alternate) put('#');
    if (spec.zeroPad) put('0');
    if (spec.width >= 0) putNumber(spec.width);
    if (spec.precision >= 0) {
        put('.');
        putNumber(spec.precision);
    }
    put(static_cast<char>(spec.conversion));
    narrowSpec[length] = '\0';
    char buffer[2 * kMaxWidth + 400];
    const int written = std::snprintf(buffer, sizeof buffer, narrowSpec, value);
    if (written < 0) {
        setProblem(problem, u"a number that cannot be written");
        return false;
    }
    out += InternationalString::fromAscii(std::string_view(buffer, std::min<std::size_t>(static_cast<std::size_t>(written), sizeof buffer - 1)));
    return true;
}

bool formatPointer(const ConversionSpec& spec, const FormatArg& arg, InternationalString& out, InternationalString* problem) {
    std::uint64_t value = 0;
    if (arg.kind() == FormatArg::Kind::Pointer) {
        value = reinterpret_cast<std::uintptr_t>(arg.pointerValue());
    } else if (arg.kind() == FormatArg::Kind::Signed || arg.kind() == FormatArg::Kind::Unsigned) {
        value = arg.unsignedValue();
    } else {
        setProblem(problem, describeConversion(spec.conversion) + u" given " + arg.describeKind());
        return false;
    }
    InternationalString body;
    for (int shift = 60; shift >= 0; shift -= 4) {
        body += u"0123456789ABCDEF"[(value >> shift) & 0xF];
    }
    pad(out, body, spec);
    return true;
}

bool formatOne(const ConversionSpec& spec, const FormatArg& arg, InternationalString& out, InternationalString* problem) {
    switch (spec.conversion) {
        case u'd': case u'i': case u'u': case u'x': case u'X': case u'o':
            return formatInteger(spec, arg, out, problem);
        case u'c': case u'C':
            return formatCharacter(spec, arg, out, problem);
        case u's': case u'S':
            return formatText(spec, arg, out, problem);
        case u'f': case u'F': case u'e': case u'E': case u'g': case u'G': case u'a': case u'A':
            return formatFloating(spec, arg, out, problem);
        case u'p':
            return formatPointer(spec, arg, out, problem);
        default:
            setProblem(problem, u"the unknown or refused conversion " + describeConversion(spec.conversion));
            return false;
    }
}

// Takes the value of a "*" width or precision from the next argument.
bool takeStarValue(FormatArgs args, std::size_t& next, int& value, InternationalString* problem) {
    if (next >= args.size() || !args[next].isInteger()) {
        setProblem(problem, u"a \"*\" without an integer value");
        return false;
    }
    const FormatArg& arg = args[next++];
    const std::int64_t number = arg.kind() == FormatArg::Kind::Signed ? arg.signedValue()
                                                                      : static_cast<std::int64_t>(std::min<std::uint64_t>(arg.unsignedValue(), kMaxWidth + 1));
    if (number > kMaxWidth || number < -kMaxWidth) {
        setProblem(problem, u"a width or precision above 1024");
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

bool fail(InternationalString& out) {
    out.clear();
    return false;
}

}  // namespace

const char16_t* FormatArg::describeKind() const noexcept {
    switch (m_kind) {
        case Kind::Signed:
        case Kind::Unsigned: return u"an integer";
        case Kind::Floating: return u"a floating-point number";
        case Kind::Character: return u"a character";
        case Kind::WideText:
        case Kind::NarrowText: return u"a text";
        case Kind::Pointer: return u"a pointer";
    }
    return u"a value";
}

bool formatPrintf(std::u16string_view format, FormatArgs args, InternationalString& out, InternationalString* problem) {
    out.clear();
    std::size_t nextArg = 0;
    std::size_t pos = 0;
    while (pos < format.size()) {
        const std::size_t percent = format.find(u'%', pos);
        if (percent == std::u16string_view::npos) {
            out.append(format.substr(pos));
            break;
        }
        out.append(format.substr(pos, percent - pos));
        pos = percent + 1;
        if (pos < format.size() && format[pos] == u'%') {
            out += u'%';
            ++pos;
            continue;
        }
        ConversionSpec spec;
        if (!parseSpec(format, pos, spec, problem)) {
            return fail(out);
        }
        if (spec.widthFromArg) {
            if (!takeStarValue(args, nextArg, spec.width, problem)) {
                return fail(out);
            }
            if (spec.width < 0) {
                spec.leftAlign = true;
                spec.width = -spec.width;
            }
        }
        if (spec.precisionFromArg && !takeStarValue(args, nextArg, spec.precision, problem)) {
            return fail(out);
        }
        if (spec.precision < -1) {
            spec.precision = -1;  // a negative precision counts as none, as in C
        }
        if (nextArg >= args.size()) {
            setProblem(problem, describeConversion(spec.conversion) + u" without a value");
            return fail(out);
        }
        if (!formatOne(spec, args[nextArg++], out, problem)) {
            return fail(out);
        }
    }
    return true;
}

bool formatInserts(std::u16string_view format, FormatArgs args, InternationalString& out, InternationalString* problem) {
    out.clear();
    std::size_t pos = 0;
    while (pos < format.size()) {
        const std::size_t percent = format.find(u'%', pos);
        if (percent == std::u16string_view::npos) {
            out.append(format.substr(pos));
            break;
        }
        out.append(format.substr(pos, percent - pos));
        pos = percent + 1;
        if (pos >= format.size()) {
            out += u'%';  // a lone "%" at the very end stays as written
            break;
        }
        const char16_t unit = format[pos];
        if (unit == u'0') {
            return true;  // "%0" ends the message here
        }
        if (unit >= u'1' && unit <= u'9') {
            std::size_t number = static_cast<std::size_t>(unit - u'0');
            ++pos;
            if (pos < format.size() && isDigit(format[pos])) {
                number = number * 10 + static_cast<std::size_t>(format[pos] - u'0');
                ++pos;
            }
            std::u16string_view conversion = u"s";
            if (pos < format.size() && format[pos] == u'!') {
                const std::size_t close = format.find(u'!', pos + 1);
                if (close == std::u16string_view::npos) {
                    setProblem(problem, u"an insert whose conversion has no closing \"!\"");
                    return fail(out);
                }
                conversion = format.substr(pos + 1, close - pos - 1);
                pos = close + 1;
            }
            ConversionSpec spec;
            std::size_t specPos = 0;
            if (!parseSpec(conversion, specPos, spec, problem)) {
                return fail(out);
            }
            if (specPos != conversion.size() || spec.widthFromArg || spec.precisionFromArg) {
                setProblem(problem, u"an insert conversion that cannot be read");
                return fail(out);
            }
            if (number > args.size()) {
                setProblem(problem, u"insert %" + InternationalString::fromAscii(std::to_string(number)) + u" without a value");
                return fail(out);
            }
            if (!formatOne(spec, args[number - 1], out, problem)) {
                return fail(out);
            }
            continue;
        }
        ++pos;
        switch (unit) {
            case u'n': out += u'\n'; break;
            case u'r': out += u'\r'; break;
            case u't': out += u'\t'; break;
            default: out += unit; break;  // "%%", "%.", "%!", "% " and the like give the character
        }
    }
    return true;
}

InternationalString formatStringArgs(std::u16string_view format, FormatArgs args) {
    InternationalString text;
    InternationalString problem;
    if (!formatPrintf(format, args, text, &problem)) {
        VAssertDoAssertion(u"formatString", __LINE__, "format matches its values", problem.c_str());
    }
    return text;
}
