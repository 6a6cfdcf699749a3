#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>
#include <memory>

// Filters an editor's typing key by key: before a typed character enters the field the
// editor asks whether it may go in; the validator may also change it (to upper case).
class CharValidator {
public:
    virtual ~CharValidator() = default;

    // A new validator of the same class and content, owned by the caller.
    virtual std::unique_ptr<CharValidator> clone() const = 0;

    // `character` is the typed code point on entry and the one to insert on return; the
    // flags, the field's whole text and the caret position are there for validators that
    // need them.
    virtual bool isInputCharAcceptable(std::uint32_t& character, std::uint32_t flags,
                                       const InternationalString& text, std::int32_t position) const = 0;

protected:
    CharValidator() = default;
    CharValidator(const CharValidator&) noexcept {}
    CharValidator& operator=(const CharValidator&) noexcept { return *this; }
};

// Accepts the characters of a fixed set. Whole code points are compared, so a character
// outside the 16-bit range matches only its own surrogate pair in the set.
class CharInStringValidator : public CharValidator {
public:
    explicit CharInStringValidator(const InternationalString& validCharacters)
        : m_validCharacters(validCharacters) {}
    CharInStringValidator(const CharInStringValidator& other) = default;
    CharInStringValidator(CharInStringValidator&& other) noexcept = default;
    CharInStringValidator& operator=(const CharInStringValidator& other) = default;
    CharInStringValidator& operator=(CharInStringValidator&& other) noexcept = default;
    ~CharInStringValidator() override = default;

    std::unique_ptr<CharValidator> clone() const override;
    bool isInputCharAcceptable(std::uint32_t& character, std::uint32_t flags, const InternationalString& text,
                               std::int32_t position) const override;

    const InternationalString& getValidString() const { return m_validCharacters; }

protected:
    CharInStringValidator() = default;

    void addToValidString(const InternationalString& characters) { m_validCharacters += characters; }

    // Whether the character is in the set; derived validators may change it.
    virtual bool isCharAcceptable(std::uint32_t& character) const;

private:
    InternationalString m_validCharacters;
};

// As CharInStringValidator, after turning the character to upper case (single-byte
// mapping of the runtime library's locale); an accepted character is replaced by its
// upper-case form.
class UpperCaseStringValidator : public CharInStringValidator {
public:
    explicit UpperCaseStringValidator(const InternationalString& validCharacters)
        : CharInStringValidator(validCharacters) {}
    UpperCaseStringValidator(const UpperCaseStringValidator& other) = default;
    UpperCaseStringValidator(UpperCaseStringValidator&& other) noexcept = default;
    UpperCaseStringValidator& operator=(const UpperCaseStringValidator& other) = default;
    UpperCaseStringValidator& operator=(UpperCaseStringValidator&& other) noexcept = default;
    ~UpperCaseStringValidator() override = default;

    std::unique_ptr<CharValidator> clone() const override;

protected:
    bool isCharAcceptable(std::uint32_t& character) const override;
};
