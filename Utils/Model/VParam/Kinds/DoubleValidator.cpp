#include "Utils/Model/VParam/Kinds/DoubleValidator.h"

#include "Utils/Model/Base/LocaleInfo.h"

DoubleValidator::DoubleValidator(bool allowNegative, std::int32_t decimalPlaces)
    : CharInStringValidator(InternationalString(u"0123456789")),
      m_decimalPlaces(decimalPlaces),
      m_decimalPoint(LocaleInfo::getDecimalPoint()) {
    addToValidString(m_decimalPoint);
    if (allowNegative) {
        addToValidString(LocaleInfo::getNegativeSign());
    }
}

std::unique_ptr<CharValidator> DoubleValidator::clone() const { return std::make_unique<DoubleValidator>(*this); }

bool DoubleValidator::isInputCharAcceptable(std::uint32_t& character, std::uint32_t flags,
                                            const InternationalString& text, std::int32_t position) const {
    if (m_decimalPoint.size() == 1) {
        const char16_t separator = m_decimalPoint.front();
        const std::size_t at = text.find(separator);
        if (character == separator) {
            return at == InternationalString::npos;
        }
        if (at != InternationalString::npos && position >= 0 && at < static_cast<std::size_t>(position) &&
            static_cast<std::int64_t>(text.size()) - static_cast<std::int64_t>(at) > m_decimalPlaces) {
            return false;  // all the decimals allowed are there already
        }
    }
    return CharInStringValidator::isInputCharAcceptable(character, flags, text, position);
}
