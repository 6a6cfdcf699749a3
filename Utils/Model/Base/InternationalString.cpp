#include "Utils/Model/Base/InternationalString.h"

#include "Utils/Model/Base/VAssert.h"

#include <ostream>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Writes a code point as one or two UTF-16 units; one that no UTF-16 text can hold becomes
// U+FFFD.
char16_t* putUtf16(char16_t* target, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = kReplacement;
    }
    if (cp < 0x10000) {
        *target++ = static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        *target++ = static_cast<char16_t>(0xD800 + (cp >> 10));
        *target++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
    return target;
}

void appendCodePoint(std::u16string& out, char32_t cp) {
    char16_t units[2];
    out.append(units, putUtf16(units, cp));
}

// The code point that starts at text[i], moving i past it: a surrogate pair gives its
// supplementary code point, a lone surrogate U+FFFD.
char32_t nextCodePoint(std::u16string_view text, std::size_t& i) {
    const char16_t u = text[i++];
    if (isHighSurrogate(u) && i < text.size() && isLowSurrogate(text[i])) {
        return 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (static_cast<char32_t>(text[i++]) - 0xDC00);
    }
    return isHighSurrogate(u) || isLowSurrogate(u) ? kReplacement : static_cast<char32_t>(u);
}

// Counts the bytes written through it, so the encoder can measure a text without writing it.
class ByteCounter {
public:
    ByteCounter& operator*() { return *this; }
    ByteCounter& operator++(int) {
        ++m_count;
        return *this;
    }
    ByteCounter& operator=(char /*byte*/) { return *this; }
    std::size_t count() const { return m_count; }

private:
    std::size_t m_count = 0;
};

template <class Out>
Out putUtf8(Out target, char32_t cp) {
    if (cp < 0x80) {
        *target++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *target++ = static_cast<char>(0xC0 | (cp >> 6));
        *target++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *target++ = static_cast<char>(0xE0 | (cp >> 12));
        *target++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *target++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *target++ = static_cast<char>(0xF0 | (cp >> 18));
        *target++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *target++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *target++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return target;
}

// Most texts are ASCII: runs of this many units (or bytes) are tested and copied together.
constexpr std::size_t kAsciiBlock = 8;

template <class Unit>
bool isAsciiBlock(const Unit* units) {
    Unit any = 0;
    for (std::size_t k = 0; k < kAsciiBlock; ++k) {
        any = static_cast<Unit>(any | units[k]);
    }
    return any < 0x80;
}

// Writes the text as UTF-8 through `target` (a byte pointer, or a ByteCounter to measure).
template <class Out>
Out encodeUtf8(std::u16string_view text, Out target) {
    for (std::size_t i = 0; i < text.size();) {
        if (i + kAsciiBlock <= text.size() && isAsciiBlock(text.data() + i)) {
            for (std::size_t k = 0; k < kAsciiBlock; ++k) {
                *target++ = static_cast<char>(text[i + k]);
            }
            i += kAsciiBlock;
        } else if (text[i] < 0x80) {
            *target++ = static_cast<char>(text[i]);
            ++i;
        } else {
            target = putUtf8(target, nextCodePoint(text, i));
        }
    }
    return target;
}

// Decodes one UTF-8 sequence starting at `i`; rejects overlong forms, surrogates and
// truncated sequences by returning U+FFFD and consuming one byte.
char32_t decodeUtf8(std::string_view in, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(in[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; minimum = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; minimum = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; minimum = 0x10000; }
    else { ++i; return kReplacement; }
    if (i + static_cast<std::size_t>(extra) >= in.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(in[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace

InternationalString::InternationalString(const char16_t* ptrValue) {
    if (ptrValue != nullptr) {
        Base::assign(ptrValue);
    }
}

InternationalString::InternationalString(const char16_t* ptrValue, size_type count) {
    if (ptrValue == nullptr) {
        VAssertDoAssertion(u"InternationalString::InternationalString", __LINE__, "ptrValue != 0");
        return;
    }
    Base::assign(ptrValue, count);
}

InternationalString& InternationalString::operator=(const char16_t* ptrValue) {
    if (ptrValue == nullptr) {
        VAssertDoAssertion(u"InternationalString::operator =", __LINE__, "ptrValue != 0");
        Base::clear();
        return *this;
    }
    Base::assign(ptrValue);
    return *this;
}

InternationalString InternationalString::fromUtf8(std::string_view utf8) {
    InternationalString out;
    appendUtf16FromUtf8(out, utf8);
    return out;
}

InternationalString InternationalString::fromWide(std::wstring_view wide) {
    InternationalString out;
    out.reserve(wide.size());
    for (wchar_t w : wide) {
        appendCodePoint(out, static_cast<char32_t>(w));
    }
    return out;
}

InternationalString InternationalString::fromAscii(std::string_view ascii) {
    InternationalString out;
    out.reserve(ascii.size());
    for (char c : ascii) {
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string InternationalString::toUtf8() const { return ::toUtf8(*this); }

std::wstring InternationalString::toWide() const {
    std::wstring out;
    out.reserve(size());
    for (size_type i = 0; i < size();) {
        out.push_back(static_cast<wchar_t>(nextCodePoint(*this, i)));
    }
    return out;
}

std::string toUtf8(std::u16string_view text) {
    std::string out;
    appendUtf8(out, text);
    return out;
}

void appendUtf8(std::string& out, std::u16string_view text) {
    const std::size_t start = out.size();
    // No unit takes more than 3 bytes (a surrogate pair takes 4 for its two units).
    const std::size_t worstCase = 3 * text.size();
    if (out.capacity() - start >= worstCase) {
        // A kept buffer with room enough: written in one pass and cut back.
        out.resize(start + worstCase);
        out.resize(static_cast<std::size_t>(encodeUtf8(text, out.data() + start) - out.data()));
    } else {
        // The buffer must grow: measured first, so that it grows once and no further than needed.
        out.resize(start + encodeUtf8(text, ByteCounter()).count());
        encodeUtf8(text, out.data() + start);
    }
}

void appendUtf16FromUtf8(std::u16string& out, std::string_view utf8) {
    // No byte yields more than one UTF-16 unit (a 4-byte sequence yields two), so the buffer
    // is sized once for the worst case and cut back to what was written.
    const std::size_t start = out.size();
    out.resize(start + utf8.size());
    char16_t* target = out.data() + start;
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = bytes[i];
        if (i + kAsciiBlock <= utf8.size() && isAsciiBlock(bytes + i)) {
            for (std::size_t k = 0; k < kAsciiBlock; ++k) {
                *target++ = bytes[i + k];
            }
            i += kAsciiBlock;
        } else if (lead < 0x80) {
            *target++ = lead;
            ++i;
        } else if (lead >= 0xC2 && lead <= 0xDF && i + 1 < utf8.size() && (bytes[i + 1] & 0xC0) == 0x80) {
            // The common accented letters: a 2-byte sequence that cannot be overlong.
            *target++ = static_cast<char16_t>(((lead & 0x1F) << 6) | (bytes[i + 1] & 0x3F));
            i += 2;
        } else {
            target = putUtf16(target, decodeUtf8(utf8, i));
        }
    }
    out.resize(static_cast<std::size_t>(target - out.data()));
}

InternationalString fromUtf8(std::string_view utf8) { return InternationalString::fromUtf8(utf8); }

namespace {
InternationalString concat(InternationalString out, std::u16string_view tail) {
    out.append(tail);
    return out;
}
}  // namespace

InternationalString operator+(const InternationalString& lhs, const InternationalString& rhs) {
    return concat(lhs, rhs);
}
InternationalString operator+(const InternationalString& lhs, const char16_t* rhs) {
    return concat(lhs, rhs != nullptr ? std::u16string_view(rhs) : std::u16string_view());
}
InternationalString operator+(const char16_t* lhs, const InternationalString& rhs) {
    return concat(InternationalString(lhs), rhs);
}
InternationalString operator+(const InternationalString& lhs, char16_t rhs) {
    return concat(lhs, std::u16string_view(&rhs, 1));
}
InternationalString operator+(InternationalString&& lhs, const InternationalString& rhs) {
    return concat(std::move(lhs), rhs);
}
InternationalString operator+(InternationalString&& lhs, const char16_t* rhs) {
    return concat(std::move(lhs), rhs != nullptr ? std::u16string_view(rhs) : std::u16string_view());
}
InternationalString operator+(InternationalString&& lhs, char16_t rhs) {
    return concat(std::move(lhs), std::u16string_view(&rhs, 1));
}

std::ostream& operator<<(std::ostream& out, const InternationalString& text) {
    return out << text.toUtf8();
}

std::wostream& operator<<(std::wostream& out, const InternationalString& text) {
    return out << text.toWide();
}

void PrintTo(const InternationalString& text, std::ostream* out) { *out << '"' << text.toUtf8() << '"'; }
