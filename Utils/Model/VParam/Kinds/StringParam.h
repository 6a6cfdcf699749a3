#pragma once

#include <cstdint>
#include <memory>

#include "Utils/Model/VParam/Kinds/StringHolder.h"
#include "Utils/Model/VParam/TParam.h"

class StringParamInfo;

namespace string_param_detail {
// Owns the holder; a base listed before the typed layer so the holder exists when the
// typed layer is given a reference to it.
struct HolderOwner {
    explicit HolderOwner(std::unique_ptr<StringHolder> holder) : m_pHolder(std::move(holder)) {}
    std::unique_ptr<StringHolder> m_pHolder;
};
}  // namespace string_param_detail

// A text setting or reading. The text lives in a holder the parameter owns: the message
// and location texts of events (ids 112 and 124) share the process-wide pool, every other
// id keeps its own copy. Lengths are in UTF-16 code units; a text is never cut between the
// two halves of a surrogate pair.
class StringParam : private string_param_detail::HolderOwner, public TEParamEQ<InternationalString, StringHolder&> {
    using Typed = TEParamEQ<InternationalString, StringHolder&>;

public:
    static constexpr std::uint16_t kEventMessageId = 112;
    static constexpr std::uint16_t kEventLocationId = 124;

    // A positive length takes the text's first `length` units; the text is padded with
    // blanks to the minimum length and, when longer than the maximum, reported and cut.
    StringParam(const StringParamInfo& info, const char16_t* text, std::int32_t length);
    StringParam(const StringParam& other);
    StringParam& operator=(const StringParam& other);
    StringParam& operator=(const InternationalString& text);
    ~StringParam() override;

    InternationalString toString() const override;
    std::unique_ptr<VParam> clone() const override;
    using VParam::operator==;
    bool operator==(const StringParam& other) const { return Typed::operator==(other); }
    bool operator==(const InternationalString& text) const { return Typed::operator==(text); }
    // Raises std::bad_cast when `other` is not a string parameter.
    bool operator<(const VParam& other) const override;
    bool operator<(const StringParam& other) const;
    bool fromString(const char16_t* text) override;
    int getMaxFieldLength() const override;
    bool resetToInitialValue() override;
    using VParam::accept;
    void accept(VParamVisitor& visitor) override;
    InternationalString getValue() const override;
    bool isValid(const InternationalString& text) const override;
    void validateValue(const InternationalString& text) const override;
    virtual int getMinFieldLength() const;

    bool isValidLength(const InternationalString& text) const;
    operator const char16_t*() const { return m_pHolder->getValue().c_str(); }  // NOLINT(google-explicit-constructor)
    std::size_t length() const { return m_pHolder->getValue().size(); }
    bool isNullOrEmpty() const { return isEmpty() || length() == 0; }

    static const StringParamInfo& getUnassociatedStringParamInfo();

protected:
    void pad(std::int32_t width, char16_t fill);
    void clipString();

private:
    const StringParamInfo& stringInfo() const;
};

// A string parameter whose text must also match its description's pattern.
class RegexStringParam : public StringParam {
public:
    using StringParam::StringParam;
    RegexStringParam(const RegexStringParam& other) = default;
    ~RegexStringParam() override = default;

    std::unique_ptr<VParam> clone() const override;
    bool isValid(const InternationalString& text) const override;
    void validateValue(const InternationalString& text) const override;
};
