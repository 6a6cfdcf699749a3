#include "Utils/Model/Language/LanguagePredicates.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Language/Language.h"

bool LanguageByNamePred::operator()(const Language* language) const {
    if (language == nullptr) {
        VAssertDoAssertion(u"LanguageByNamePred::operator()", __LINE__, "pLang != NULL");
        return false;
    }
    return language->getLanguageName() == m_name;
}

bool LanguageByIdPred::operator()(const Language* language) const {
    if (language == nullptr) {
        VAssertDoAssertion(u"LanguageByIdPred::operator()", __LINE__, "pLang != NULL");
        return false;
    }
    return static_cast<std::uint32_t>(language->getId()) == m_id;
}
