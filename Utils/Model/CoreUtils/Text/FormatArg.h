#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// One argument of a formatted message, with its type kept, so that the formatter can
// check each conversion of a (possibly translated) format against the value it gets
// instead of reading the wrong type from a C argument list.
//
// A FormatArg refers to texts without copying them: it lives only for the duration of
// the formatting call that it is passed to.
class FormatArg {
public:
    enum class Kind : std::uint8_t { Signed, Unsigned, Floating, Character, WideText, NarrowText, Pointer };

    template <class Character>
    static constexpr bool isCharacterType =
        std::is_same_v<Character, char> || std::is_same_v<Character, char8_t> ||
        std::is_same_v<Character, char16_t> || std::is_same_v<Character, char32_t> ||
        std::is_same_v<Character, wchar_t>;

    template <std::integral Integer>
        requires(!isCharacterType<Integer>)
    FormatArg(Integer value) noexcept {  // NOLINT(google-explicit-constructor)
        if constexpr (std::is_signed_v<Integer>) {
            m_kind = Kind::Signed;
            m_signed = value;
        } else {
            m_kind = Kind::Unsigned;
            m_unsigned = value;
        }
    }
    template <class Enum>
        requires std::is_enum_v<Enum>
    FormatArg(Enum value) noexcept : FormatArg(static_cast<std::underlying_type_t<Enum>>(value)) {}  // NOLINT

    template <class Character>
        requires isCharacterType<Character>
    FormatArg(Character unit) noexcept : m_kind(Kind::Character) {  // NOLINT
        m_character = static_cast<char32_t>(static_cast<std::make_unsigned_t<Character>>(unit));
    }

    template <std::floating_point Floating>
    FormatArg(Floating value) noexcept : m_kind(Kind::Floating) {  // NOLINT
        m_floating = static_cast<double>(value);
    }

    // A null text is written as "(null)".
    FormatArg(const char16_t* text) noexcept : m_kind(Kind::WideText) {  // NOLINT
        m_text = text;
        m_length = text != nullptr ? std::char_traits<char16_t>::length(text) : 0;
    }
    FormatArg(std::u16string_view text) noexcept : m_kind(Kind::WideText) {  // NOLINT
        m_text = text.data() != nullptr ? text.data() : u"";
        m_length = text.size();
    }
    FormatArg(const std::u16string& text) noexcept : FormatArg(std::u16string_view(text)) {}  // NOLINT

    // Narrow texts are taken as UTF-8 (plain ASCII being a part of it).
    FormatArg(const char* text) noexcept : m_kind(Kind::NarrowText) {  // NOLINT
        m_text = text;
        m_length = text != nullptr ? std::char_traits<char>::length(text) : 0;
    }
    FormatArg(std::string_view text) noexcept : m_kind(Kind::NarrowText) {  // NOLINT
        m_text = text.data() != nullptr ? text.data() : "";
        m_length = text.size();
    }
    FormatArg(const std::string& text) noexcept : FormatArg(std::string_view(text)) {}  // NOLINT

    // Finished messages (InternationalMsg) and other holders of a text with getString().
    template <class Holder>
        requires requires(const Holder& holder) {
            { holder.getString() } -> std::convertible_to<std::u16string_view>;
        }
    FormatArg(const Holder& holder) noexcept : FormatArg(std::u16string_view(holder.getString())) {}  // NOLINT

    template <class Pointee>
        requires(!isCharacterType<std::remove_cv_t<Pointee>>)
    FormatArg(Pointee* pointer) noexcept : m_kind(Kind::Pointer) {  // NOLINT
        m_pointer = static_cast<const volatile void*>(pointer);
    }
    FormatArg(std::nullptr_t) noexcept : m_kind(Kind::Pointer) {}  // NOLINT

    Kind kind() const noexcept { return m_kind; }
    bool isInteger() const noexcept { return m_kind == Kind::Signed || m_kind == Kind::Unsigned || m_kind == Kind::Character; }
    bool isText() const noexcept { return m_kind == Kind::WideText || m_kind == Kind::NarrowText; }
    // A text argument given as a null pointer (or the null pointer itself).
    bool isNullText() const noexcept {
        return (isText() && m_text == nullptr) || (m_kind == Kind::Pointer && m_pointer == nullptr);
    }

    std::int64_t signedValue() const noexcept { return m_signed; }
    std::uint64_t unsignedValue() const noexcept { return m_unsigned; }
    char32_t characterValue() const noexcept { return m_character; }
    double floatingValue() const noexcept { return m_floating; }
    const volatile void* pointerValue() const noexcept { return m_pointer; }
    std::u16string_view wideText() const noexcept {
        return m_text != nullptr ? std::u16string_view(static_cast<const char16_t*>(m_text), m_length) : std::u16string_view();
    }
    std::string_view narrowText() const noexcept {
        return m_text != nullptr ? std::string_view(static_cast<const char*>(m_text), m_length) : std::string_view();
    }

    // A short description of the kind for mismatch reports ("an integer", "a text", ...).
    const char16_t* describeKind() const noexcept;

private:
    Kind m_kind;
    union {
        std::int64_t m_signed;
        std::uint64_t m_unsigned;
        char32_t m_character;
        double m_floating;
        const volatile void* m_pointer = nullptr;
        const void* m_text;
    };
    std::size_t m_length = 0;
};

using FormatArgs = std::span<const FormatArg>;

template <class... Args>
std::array<FormatArg, sizeof...(Args)> makeFormatArgs(const Args&... args) {
    return {FormatArg(args)...};
}
