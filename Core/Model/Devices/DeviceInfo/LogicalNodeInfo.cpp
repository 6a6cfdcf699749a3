#include "Core/Model/Devices/DeviceInfo/LogicalNodeInfo.h"

#include "Core/Model/Devices/ParamObjs/LogicalNode.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/ParamTexts.h"

#include <limits>

namespace {

constexpr int kLogicalNodeNameId = 1000;
constexpr int kLocationNameId = 502;
constexpr int kSiteAbbreviationNameId = 1002;
constexpr int kCommentsNameId = 1003;
constexpr int kNotUniqueTextId = 1004;
constexpr std::int32_t kAnyLength = std::numeric_limits<std::int32_t>::max();

}  // namespace

LogicalNodeInfo::LogicalNodeInfo() : ElementClassInfo(kLogicalNodeNameId, DefaultTypeId) {
    initialise();
}

LogicalNodeInfo::LogicalNodeInfo(int nameId, std::uint16_t typeId) : ElementClassInfo(nameId, typeId) {
    initialise();
}

void LogicalNodeInfo::initialise() {
    setContainerType(ContainerTypeId);
    addVerificationRule(std::make_unique<DuplicateAbbreviationRule>());
}

InternationalString LogicalNodeInfo::serializeToXML(int level) const {
    return composeClassDump(level, u"LogicalNodeInfo",
                            [this](int baseLevel) { return ElementClassInfo::serializeToXML(baseLevel); });
}

bool LogicalNodeInfo::shouldReportTruncatedData(unsigned messageId, unsigned) const {
    return messageId != ParametersMessageId;
}

void LogicalNodeInfo::setupParamInfo() {
    ElementClassInfo::setupParamInfo();
    replaceParameter(std::make_unique<StringParamInfo>(LocationParamId, kLocationNameId, 0, u"Location", false, false,
                                                       0, kAnyLength, nullptr));
    OwnedInfoList own;
    own.push_back(std::make_unique<StringParamInfo>(SiteAbbreviationParamId, kSiteAbbreviationNameId, 0,
                                                    u"SiteAbbreviation", false, false, 1, 4, nullptr));
    own.push_back(std::make_unique<StringParamInfo>(CommentsParamId, kCommentsNameId, 0, u"Comments", false, false, 0,
                                                    kAnyLength, nullptr));
    appendParameters(std::move(own));
}

void LogicalNodeInfo::defineSerializationMessageIds(IdAndIndexList& messageIds) {
    ElementClassInfo::defineSerializationMessageIds(messageIds);
    messageIds.push_back({ParametersMessageId, IdAndIndex::WholeMessage});
}

int LogicalNodeInfo::getMaxAllowedChildAddress(const ElementClassInfo*) const {
    return 2048;
}

const char16_t* DuplicateAbbreviationRule::getRule() const {
    return u"The site abbreviation is used multiple times within the same logical structure.";
}

void DuplicateAbbreviationRule::verify(const ParamObject& object) {
    const auto* node = dynamic_cast<const LogicalNode*>(&object);
    if (node == nullptr) {
        VAssertDoAssertion(u"DuplicateAbbreviationRule::verify", __LINE__, "pLogicalNode != NULL");
        return;
    }
    if (node->getParent() != nullptr) {
        return;
    }
    const std::vector<InternationalString> duplicates = node->findDuplicateSiteAbbreviations();
    if (duplicates.empty()) {
        return;
    }
    const InternationalString what = loadParamText(kSiteAbbreviationNameId);
    const auto args = makeFormatArgs(what, duplicates.front());
    InternationalString message;
    // The text comes from a language library: a damaged one still reports the duplicate.
    if (!formatInserts(loadParamText(kNotUniqueTextId), args, message)) {
        message = what + u" '" + duplicates.front() + u"'";
    }
    addError(RuleId, message.c_str());
}
