#include "Utils/Model/Tasks/BatchIssueHandler.h"

#include "Utils/Model/CoreUtils/Text/StringTable.h"

namespace {

constexpr std::int32_t deviceLabelId = 208;  // "Device"
constexpr std::int32_t reasonLabelId = 598;  // "Reason: "
// The contexts line up in a column of this width, so that the reasons start together.
constexpr std::size_t contextColumnWidth = 40;

bool hasText(const char16_t* text) { return text != nullptr && *text != u'\0'; }

}  // namespace

void BatchIssueHandler::reportIssue(int severity, const char16_t* message, const char16_t* context, bool /*flag*/) {
    InternationalString line;
    if (hasText(context)) {
        const InternationalString contextText(context);
        line += loadStringFromResourceId(deviceLabelId);
        line += u": ";
        line += contextText;
        if (contextText.size() < contextColumnWidth) {
            line.append(contextColumnWidth - contextText.size(), u' ');
        }
        line += u'\t';
    }
    if (hasText(message)) {
        line += loadStringFromResourceId(reasonLabelId);
        line += message;
    }
    // multimap::insert places an equal key after those already there: the report order holds.
    m_issues.emplace(severity, std::move(line));
}
