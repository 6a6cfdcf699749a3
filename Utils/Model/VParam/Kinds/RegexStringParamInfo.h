#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"

// A text refused by a regular-expression check; the message is the description's
// failure text.
class RegexValidateException : public BaseException {
public:
    explicit RegexValidateException(std::int32_t stringId) : BaseException(stringId) {}
    const char16_t* getExceptionName() const override { return u"RegexValidateException"; }
};

// A string description whose texts must match a pattern as a whole (Boost.Regex,
// ECMAScript grammar; option bit 0x8 ignores case, bit 0x20 uses the POSIX extended
// grammar). The empty text always passes. A pattern that does not compile is reported
// and lets no text but the empty one pass.
class RegexStringParamInfo : public StringParamInfo {
public:
    static constexpr std::uint32_t kIgnoreCase = 0x8;
    static constexpr std::uint32_t kExtendedGrammar = 0x20;

    RegexStringParamInfo(std::uint16_t id, int nameId, int descriptionId, const char16_t* serializationName,
                         bool isStatus, bool isReadOnly, std::int32_t minLength, std::int32_t maxLength,
                         const char16_t* pattern, std::uint32_t options, std::int32_t failureStringId);
    // The forms with the pattern and its failure text first.
    RegexStringParamInfo(std::uint16_t id, const char16_t* pattern, std::int32_t failureStringId, int nameId,
                         int descriptionId, const char16_t* serializationName, std::uint32_t options, bool isStatus,
                         bool isReadOnly, std::int32_t minLength, std::int32_t maxLength);
    RegexStringParamInfo(std::uint16_t id, const char16_t* pattern, std::int32_t failureStringId, int nameId,
                         int descriptionId, const char16_t* serializationName, std::uint32_t attributes,
                         std::uint32_t options, std::int32_t minLength, std::int32_t maxLength);
    ~RegexStringParamInfo() override;

    bool isValid(const InternationalString& text) const;
    // Raises RegexValidateException for a text that does not match.
    void validate(const InternationalString& text) const;

    const InternationalString& getPattern() const { return m_pattern; }
    std::uint32_t getOptions() const { return m_options; }
    std::int32_t getFailureStringId() const { return m_failureStringId; }
    struct Compiled;  // the compiled pattern, opaque here
    std::unique_ptr<VParamInfo> clone() const override;
    InternationalString serializeToXML(int mode) const override;

protected:
    RegexStringParamInfo(const RegexStringParamInfo& other);
    std::unique_ptr<VParam> createInitialParam() const override;

private:
    InternationalString m_pattern;
    std::uint32_t m_options;
    std::int32_t m_failureStringId;
    // Compiled on first use; a copy compiles its own. Atomic, so that descriptions shared
    // by several threads may compile and read it at the same time.
    mutable std::atomic<std::shared_ptr<const Compiled>> m_pCompiled;
};
