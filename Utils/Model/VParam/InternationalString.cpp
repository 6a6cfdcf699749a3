#include "Utils/Model/VParam/InternationalString.h"

#include "Utils/Model/CoreUtils/VAssert.h"

#include <ostream>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void appendCodePoint(std::u16string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = kReplacement;
    }
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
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
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        appendCodePoint(out, decodeUtf8(utf8, i));
    }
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
    for (size_type i = 0; i < size(); ++i) {
        const char16_t u = (*this)[i];
        if (isHighSurrogate(u) && i + 1 < size() && isLowSurrogate((*this)[i + 1])) {
            const char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                                (static_cast<char32_t>((*this)[i + 1]) - 0xDC00);
            out.push_back(static_cast<wchar_t>(cp));
            ++i;
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            out.push_back(static_cast<wchar_t>(kReplacement));
        } else {
            out.push_back(static_cast<wchar_t>(u));
        }
    }
    return out;
}

std::string toUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (isHighSurrogate(u) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            appendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                                (static_cast<char32_t>(text[i + 1]) - 0xDC00));
            ++i;
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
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
