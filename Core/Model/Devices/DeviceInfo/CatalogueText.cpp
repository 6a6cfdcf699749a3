#include "Core/Model/Devices/DeviceInfo/CatalogueText.h"

#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Services/DefaultClientServices.h"

namespace {

constexpr std::int32_t kInvalidStringIdText = 255;

}  // namespace

std::optional<InternationalString> loadCatalogueText(std::int32_t textId, const char16_t* function) {
    std::optional<InternationalString> text = findStringResource(textId);
    if (text) {
        return text;
    }
    const InternationalString format =
        findStringResource(kInvalidStringIdText).value_or(InternationalString(u"Invalid string ID %d"));
    const InternationalString issue = formatString(format, static_cast<int>(textId));
    DefaultClientServices::reportIssue(issue.c_str(), 0, false);
    VLogger::getLogger(u"DeviceInfo")->logVARGS(VLogger::Error, function, __LINE__, u"%s", issue);
    return std::nullopt;
}
