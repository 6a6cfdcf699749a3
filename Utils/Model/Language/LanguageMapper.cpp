#include "Utils/Model/Language/LanguageMapper.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Language/Language.h"
#include "Utils/Model/Language/LanguageIdentifiers.h"
#include "Utils/Model/Language/LanguageManager.h"

namespace {

constexpr std::int32_t kEnglishUnitedStates = 1033;
constexpr std::int32_t kChineseSimplified = 2052;

}  // namespace

std::unique_ptr<StringMapper> LanguageMapper::clone() const { return std::make_unique<LanguageMapper>(*m_manager); }

InternationalString LanguageMapper::getString(std::int32_t index) const {
    if (index < 0) {
        VAssertDoAssertion(u"LanguageMapper::getString", __LINE__, "absoluteIndex >= 0");
        return {};
    }
    std::int32_t id = index;
    if (index == 0) {
        id = kEnglishUnitedStates;
    } else if (index == 1) {
        id = kChineseSimplified;
    }
    if (const Language* listed = m_manager->getLanguage(static_cast<std::uint32_t>(id))) {
        return listed->getLanguageName();
    }
    return id <= 0xFFFF ? getLanguageDisplayName(static_cast<std::uint16_t>(id)) : InternationalString();
}

std::int32_t LanguageMapper::getIndexOf(std::u16string_view name) const {
    const Language* listed = m_manager->getLanguage(InternationalString(name).c_str());
    return listed != nullptr ? listed->getId() : -1;
}
