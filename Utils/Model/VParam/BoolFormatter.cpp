#include "Utils/Model/VParam/BoolFormatter.h"

#include "Utils/Model/VParam/ParamTexts.h"
#include "Utils/Model/VParam/TextCompare.h"

namespace {

constexpr std::int32_t kTrueText = 213;

// The language's "True", loaded on first use and kept for the rest of the run.
const InternationalString& languageTrueText() {
    static const InternationalString text = loadParamText(kTrueText);
    return text;
}

}  // namespace

BoolFormatter::BoolFormatter(const char16_t* trueText, const char16_t* falseText)
    : m_trueString(trueText), m_falseString(falseText) {}

BoolFormatter::BoolFormatter(std::int32_t trueTextId, std::int32_t falseTextId)
    : m_trueString(loadParamText(trueTextId)), m_falseString(loadParamText(falseTextId)) {}

bool BoolFormatter::fromString(const char16_t* text) const {
    const std::u16string_view value = text != nullptr ? std::u16string_view(text) : std::u16string_view();
    // A text the language library lacks is empty; it must not turn the empty text into true.
    return equalsNonEmptyIgnoringCase(value, m_trueString) || equalsNonEmptyIgnoringCase(value, languageTrueText()) ||
           equalsIgnoringCase(value, u"On");
}
