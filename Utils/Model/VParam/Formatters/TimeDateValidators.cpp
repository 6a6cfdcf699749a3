#include "Utils/Model/VParam/Formatters/TimeDateValidators.h"

#include <algorithm>

#include "Utils/Model/Base/LocaleInfo.h"

namespace {

// Lower case for the letters that markers and delimiters use (ASCII and Latin-1).
std::uint32_t toLower(std::uint32_t character) {
    if ((character >= 'A' && character <= 'Z') || (character >= 0xC0 && character <= 0xDE && character != 0xD7)) {
        return character + 0x20;
    }
    return character;
}

InternationalString toLower(const InternationalString& text) {
    InternationalString result(text);
    for (char16_t& unit : result) {
        unit = static_cast<char16_t>(toLower(unit));
    }
    return result;
}

bool contains(const InternationalString& text, std::uint32_t character) {
    return character <= 0xFFFF && text.find(static_cast<char16_t>(character)) != InternationalString::npos;
}

}  // namespace

GeneralTimeDateValidator::GeneralTimeDateValidator(const InternationalString& delimiters, int maxFieldCount,
                                                   int maxFieldWidth)
    : CharInStringValidator(u"0123456789"),
      m_delimiters(delimiters),
      m_maxFieldCount(maxFieldCount),
      m_maxFieldWidth(maxFieldWidth) {
    addToValidString(delimiters);
}

std::unique_ptr<CharValidator> GeneralTimeDateValidator::clone() const {
    return std::unique_ptr<CharValidator>(new GeneralTimeDateValidator(*this));
}

bool GeneralTimeDateValidator::isDelimiter(std::uint32_t character) const {
    return contains(m_delimiters, toLower(character));
}

bool GeneralTimeDateValidator::isInputCharAcceptable(std::uint32_t& character, std::uint32_t /*flags*/,
                                                     const InternationalString& text, std::int32_t position) const {
    std::uint32_t lower = toLower(character);
    if (!isCharAcceptable(lower) || (lower == '-' && position != 0)) {
        return false;
    }
    if (text.size() < static_cast<std::size_t>(std::max(m_maxFieldWidth, 0))) {
        return true;
    }
    for (std::size_t i = text.size(); i-- > 0;) {
        if (isDelimiter(text[i])) {
            return text.size() - i <= static_cast<std::size_t>(std::max(m_maxFieldWidth, 0));
        }
    }
    return false;
}

DateValidator::DateValidator() : GeneralTimeDateValidator(LocaleInfo::getDateDelimiter(), 2, 2) {}

std::unique_ptr<CharValidator> DateValidator::clone() const {
    return std::make_unique<DateValidator>(*this);
}

TimeValidator::TimeValidator(bool timeOfDay, bool negativeAllowed)
    : GeneralTimeDateValidator(getAllowedChars(timeOfDay, negativeAllowed), 8,
                               getMaxFieldWidth(timeOfDay, negativeAllowed)) {}

std::unique_ptr<CharValidator> TimeValidator::clone() const {
    return std::make_unique<TimeValidator>(*this);
}

InternationalString TimeValidator::getAllowedChars(bool timeOfDay, bool negativeAllowed) {
    InternationalString allowed = LocaleInfo::getTimeDelimiter();
    if (negativeAllowed && !timeOfDay) {
        allowed += u'-';
    }
    if (timeOfDay) {
        allowed += LocaleInfo::getAMString() + LocaleInfo::getPMString() + u" ";
        allowed = toLower(allowed);
    }
    return allowed;
}

int TimeValidator::getMaxFieldWidth(bool timeOfDay, bool negativeAllowed) {
    int width = 6;
    if (timeOfDay) {
        width += static_cast<int>(std::max(LocaleInfo::getAMString().size(), LocaleInfo::getPMString().size())) + 1;
    } else if (negativeAllowed) {
        width += 1;
    }
    return width;
}

DateTimeValidator::DateTimeValidator() : GeneralTimeDateValidator(LocaleInfo::getDateAndTimeDelimiters(), 6, 4) {}

std::unique_ptr<CharValidator> DateTimeValidator::clone() const {
    return std::make_unique<DateTimeValidator>(*this);
}
