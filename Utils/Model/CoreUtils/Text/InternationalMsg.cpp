#include "Utils/Model/CoreUtils/Text/InternationalMsg.h"

#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Base/VAssert.h"

void InternationalMsg::reportNullFormat() {
    VAssertDoAssertion(u"InternationalMsg::InternationalMsg", __LINE__, "pszFormat != NULL");
}

InternationalString InternationalMsg::loadFormat(std::int32_t stringId) {
    return loadStringFromResourceId(stringId);
}

void InternationalMsg::loadVArgs(const char16_t* format, FormatArgs args) {
    if (format == nullptr) {
        VAssertDoAssertion(u"InternationalMsg::loadVArgs", __LINE__, "pszFormat != NULL");
        return;
    }
    if (*format == u'\0') {
        m_message.clear();
        return;
    }
    InternationalString problem;
    if (!formatInserts(format, args, m_message, &problem)) {
        // A translated text whose inserts do not match the values given: reported, and the
        // message stays empty rather than showing a half-built text.
        VAssertDoAssertion(u"InternationalMsg::loadVArgs", __LINE__, "format matches its inserts", problem.c_str());
        m_message.clear();
    }
}
