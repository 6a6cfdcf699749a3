#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

// The one text type of the system: a sequence of UTF-16 code units with the whole
// interface of the standard string, plus construction and assignment that treat a
// null text pointer as the empty text.
//
// It adds no state and no virtual functions to std::u16string, so it converts to and
// from it freely and is never deleted through a pointer to its base.
class InternationalString : public std::u16string {
public:
    using Base = std::u16string;
    using Base::npos;

    InternationalString() noexcept = default;
    InternationalString(const InternationalString&) = default;
    InternationalString(InternationalString&&) noexcept = default;
    InternationalString& operator=(const InternationalString&) = default;
    InternationalString& operator=(InternationalString&&) noexcept = default;
    ~InternationalString() = default;

    // A null pointer gives the empty string, silently.
    InternationalString(const char16_t* ptrValue);  // NOLINT(google-explicit-constructor)
    // A null pointer gives the empty string and is reported as a programming error.
    InternationalString(const char16_t* ptrValue, size_type count);
    InternationalString(size_type count, char16_t unit) : Base(count, unit) {}
    template <class InputIt>
    InternationalString(InputIt first, InputIt last) : Base(first, last) {}
    InternationalString(const Base& other) : Base(other) {}        // NOLINT(google-explicit-constructor)
    InternationalString(Base&& other) noexcept : Base(std::move(other)) {}  // NOLINT
    explicit InternationalString(std::u16string_view view) : Base(view) {}

    // A null pointer is reported as a programming error and leaves the string empty.
    InternationalString& operator=(const char16_t* ptrValue);
    InternationalString& operator=(const Base& other) { Base::operator=(other); return *this; }
    InternationalString& operator=(Base&& other) noexcept { Base::operator=(std::move(other)); return *this; }
    InternationalString& operator=(char16_t unit) { Base::operator=(unit); return *this; }

    InternationalString substr(size_type pos = 0, size_type count = npos) const {
        return InternationalString(Base::substr(pos, count));
    }

    // Conversions at the edges of the system. Invalid input never throws: an ill-formed
    // UTF-8 sequence or lone surrogate becomes U+FFFD.
    static InternationalString fromUtf8(std::string_view utf8);
    static InternationalString fromWide(std::wstring_view wide);
    // 8-bit ASCII text, unit by unit (bytes above 0x7F are taken as Latin-1).
    static InternationalString fromAscii(std::string_view ascii);
    std::string toUtf8() const;
    std::wstring toWide() const;
};

InternationalString operator+(const InternationalString& lhs, const InternationalString& rhs);
InternationalString operator+(const InternationalString& lhs, const char16_t* rhs);
InternationalString operator+(const char16_t* lhs, const InternationalString& rhs);
InternationalString operator+(const InternationalString& lhs, char16_t rhs);
InternationalString operator+(InternationalString&& lhs, const InternationalString& rhs);
InternationalString operator+(InternationalString&& lhs, const char16_t* rhs);
InternationalString operator+(InternationalString&& lhs, char16_t rhs);

// Writes the text as UTF-8 (the platform's narrow streams are UTF-8; libstdc++ has no
// usable stream of 16-bit characters).
std::ostream& operator<<(std::ostream& out, const InternationalString& text);
// Writes the text to a wide output text stream, surrogate pairs as whole code points.
std::wostream& operator<<(std::wostream& out, const InternationalString& text);

// UTF-8 <-> UTF-16 for any 16-bit unit sequence.
std::string toUtf8(std::u16string_view text);
InternationalString fromUtf8(std::string_view utf8);

// The same conversions appended to a buffer the caller keeps, so hot paths (log lines, parsed
// XML) reuse its capacity: the buffer grows at most once and nothing else is allocated.
// appendUtf8 writes in one pass when the buffer has room for 3 bytes a unit, and measures the
// text first otherwise; appendUtf16FromUtf8 makes room for one unit a byte and cuts back.
// The replacement rules are those of toUtf8/fromUtf8: a lone surrogate or an ill-formed UTF-8
// sequence becomes U+FFFD, a surrogate pair becomes one 4-byte sequence and back.
void appendUtf8(std::string& out, std::u16string_view text);
void appendUtf16FromUtf8(std::u16string& out, std::string_view utf8);

// Readable test failure messages.
void PrintTo(const InternationalString& text, std::ostream* out);
