#pragma once

#include "Core/Model/Devices/Serialization/PrimitiveSerializer.h"
#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>

// "CHAR<n>": a parameter's text (any single value, as its text) in a field of n bytes, one
// byte per character: the character's code, so characters up to U+00FF, the same way
// reading takes each byte. The text is followed by zero bytes up to n; it leaves at least
// one, so at most n - 1 characters go out. A text that does not fit (too long, a character
// above U+00FF, or a zero character that would end it early) is refused, never cut.
// Reading takes exactly n bytes; the text ends at the first zero byte (a full field that
// a device sends without one is read whole).
class CharArraySerializer final : public PrimitiveSerializer {
public:
    explicit CharArraySerializer(unsigned length);

    int getSizeOf() const override { return static_cast<int>(m_length); }
    const char16_t* getName() const override { return m_name.c_str(); }
    bool serializeParam(SendStream& stream, const AbstractParam& param, bool flag) const override;
    bool deserializeParam(RecvStream& stream, AbstractParam& param) const override;

    // Whether the text goes into the field as it stands.
    bool fits(const InternationalString& text) const;

private:
    std::uint16_t m_length;
    InternationalString m_name;
};

// "WCHAR<n>": a parameter's text as n UTF-16 units, little-endian, zero units after it.
// A text of more than n units, or with a zero unit inside, is refused, never cut. Reading
// takes exactly n units; the text ends at the first zero unit.
class WideCharArraySerializer final : public PrimitiveSerializer {
public:
    explicit WideCharArraySerializer(unsigned length);

    int getSizeOf() const override { return 2 * static_cast<int>(m_length); }
    const char16_t* getName() const override { return m_name.c_str(); }
    bool serializeParam(SendStream& stream, const AbstractParam& param, bool flag) const override;
    bool deserializeParam(RecvStream& stream, AbstractParam& param) const override;

    bool fits(const InternationalString& text) const;

private:
    std::uint16_t m_length;
    InternationalString m_name;
};
